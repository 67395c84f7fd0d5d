#include "reading/held_texts.hpp"

#include <cstring>
#include <iterator>
#include <utility>

std::string_view held_texts::hold(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    if (text.size() > block_size / 4) {
        // A long text has a block of its own, and the current one goes on.
        auto& own = blocks_.emplace_back(new char[text.size()]);
        std::memcpy(own.get(), text.data(), text.size());
        std::string_view held(own.get(), text.size());
        if (blocks_.size() > 1 && used_ < block_size) {
            std::swap(blocks_[blocks_.size() - 1], blocks_[blocks_.size() - 2]);
        }
        return held;
    }
    if (used_ + text.size() > block_size) {
        blocks_.emplace_back(new char[block_size]);
        used_ = 0;
    }
    char* place = blocks_.back().get() + used_;
    std::memcpy(place, text.data(), text.size());
    used_ += text.size();
    return {place, text.size()};
}

std::string_view held_texts::replace(std::string_view held, std::string_view text)
{
    if (held.empty() || text.size() > held.size()) {
        return hold(text);
    }
    // Each text held is a copy of its own, in a block this holds writable.
    char* place = const_cast<char*>(held.data());
    std::memmove(place, text.data(), text.size());
    return {place, text.size()};
}

void held_texts::take_over(held_texts&& other)
{
    // Its blocks go in front, so the block this fills stays the last.
    blocks_.insert(blocks_.begin(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    if (blocks_.size() == other.blocks_.size()) {
        used_ = other.used_;
    }
    other.blocks_.clear();
    other.used_ = block_size;
}
