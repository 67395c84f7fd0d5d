#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Short texts kept for as long as the log (the dates as typed), in blocks
// that never move, so a view of one stays valid as more are added.
class held_texts {
public:
    // A view of a copy of `text`.
    std::string_view hold(std::string_view text);
    // A view of `text` in the place of `held` (a view this gave) where it
    // fits there, so a text made anew (a date as ISO 8601 writes it) costs
    // nothing more; else of a copy.
    std::string_view replace(std::string_view held, std::string_view text);
    // Takes over the texts of `other`; views of them stay valid.
    void take_over(held_texts&& other);

private:
    static constexpr std::size_t block_size = std::size_t{64} << 10;
    // A new block of `size` bytes, kept; where it starts.
    char* new_block(std::size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    // The room left in the block being filled.
    char* free_ = nullptr;
    std::size_t left_ = 0;
};
