#pragma once

#include "reading/held_purchase.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The log's purchases, in chunks of a fixed size, so the log grows without
// copying what it holds (a vector's growth would hold both copies at once)
// and finds a purchase by its index in two steps, the list of chunks small
// enough to stay in the processor's cache (a deque's is not).
class purchase_chunks {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    held_purchase& operator[](std::size_t index) { return chunks_[index / chunk][index % chunk]; }
    const held_purchase& operator[](std::size_t index) const { return chunks_[index / chunk][index % chunk]; }
    held_purchase& emplace_back()
    {
        if (size_ % chunk == 0) {
            chunks_.emplace_back().reserve(chunk);
        }
        ++size_;
        return chunks_.back().emplace_back();
    }
    // Takes the purchases of `other` after its own, each as `rewrite`
    // leaves it, moving its chunks over where they fill up (so joining
    // costs no memory beyond one chunk).
    template <typename Rewrite>
    void append(purchase_chunks&& other, Rewrite rewrite)
    {
        for (std::vector<held_purchase>& source : other.chunks_) {
            for (held_purchase& each : source) {
                rewrite(each);
            }
            std::size_t taken = 0;
            if (!chunks_.empty() && chunks_.back().size() < chunk) {
                taken = std::min(chunk - chunks_.back().size(), source.size());
                chunks_.back().insert(chunks_.back().end(), source.begin(),
                                      source.begin() + static_cast<std::ptrdiff_t>(taken));
            }
            size_ += source.size();
            if (taken < source.size()) {
                source.erase(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(taken));
                chunks_.push_back(std::move(source));
            }
        }
        other.chunks_.clear();
        other.size_ = 0;
    }
    // Drops the purchases from `count` on.
    void resize(std::size_t count)
    {
        while (size_ > count) {
            chunks_.back().pop_back();
            if (chunks_.back().empty()) {
                chunks_.pop_back();
            }
            --size_;
        }
    }

private:
    static constexpr std::size_t chunk = 4096;
    std::vector<std::vector<held_purchase>> chunks_;
    std::size_t size_ = 0;
};
