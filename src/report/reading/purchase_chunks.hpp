#pragma once

#include "reading/held_purchase.hpp"

#include <cstddef>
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
