#include "reading/held_texts.hpp"

#include <cstring>
#include <iterator>
#include <utility>

char* held_texts::new_block(std::size_t size)
{
    std::unique_ptr<char[]> block(new char[size]);
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
}

std::string_view held_texts::hold(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    char* place = nullptr;
    if (text.size() > block_size / 4) {
        // A long text has a block of its own, and the block being filled
        // goes on.
        place = new_block(text.size());
    } else {
        if (text.size() > left_) {
            free_ = new_block(block_size);
            left_ = block_size;
        }
        place = free_;
        free_ += text.size();
        left_ -= text.size();
    }
    std::memcpy(place, text.data(), text.size());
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
    blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    other.blocks_.clear();
    other.free_ = nullptr;
    other.left_ = 0;
}
