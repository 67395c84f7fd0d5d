#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

// Calls `work(item)` for each item from 0 up to `items`, on at most
// `threads` threads (the calling one among them), each item on one, and
// returns once all are done; where the system starts fewer threads, on
// those it starts. Where one throws, the exception of the first such item
// is thrown here.
template <typename Work>
void each_on_threads(std::size_t items, unsigned threads, const Work& work)
{
    const std::size_t helpers = std::min<std::size_t>(threads, items) - (items > 0 && threads > 0 ? 1 : 0);
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(items);
    const auto take_items = [&] {
        for (std::size_t item = next++; item < items; item = next++) {
            try {
                work(item);
            } catch (...) {
                failures[item] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> started;
    started.reserve(helpers);
    for (std::size_t helper = 0; helper < helpers; ++helper) {
        try {
            started.emplace_back(take_items);
        } catch (const std::system_error&) {
            break;  // the threads started take the rest
        }
    }
    take_items();
    for (std::thread& thread : started) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}
