#include "reading/line_reader.hpp"

#include <algorithm>
#include <cstring>
#include <istream>
#include <vector>

namespace {

// Blocks start small, so a small file costs little, and grow to a
// megabyte while reads keep filling them.
constexpr std::size_t first_block_size = std::size_t{64} << 10;
constexpr std::size_t largest_block_size = std::size_t{1} << 20;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

std::uint64_t for_each_line(std::istream& input,
                            const std::function<void(std::uint64_t line_number, std::string_view line)>& take_line,
                            const std::function<std::size_t(char* line, std::size_t length)>& shrink_line,
                            bool at_file_start)
{
    // The buffer holds the unfinished line from the last block, then the
    // next block; past a megabyte it grows only for a line that still fills
    // half of it once shrunk.
    std::vector<char> buffer(first_block_size);
    bool block_filled = false;
    std::size_t pending = 0;
    std::uint64_t bytes_read = 0;
    std::uint64_t line_number = 0;
    bool at_start = at_file_start;
    const auto hand_on = [&](const char* start, std::size_t length) {
        take_line(++line_number, std::string_view(start, length));
    };
    // Hands on the whole lines from `start`; returns where the rest begins.
    const auto hand_on_lines = [&](const char* start, const char* end) {
        while (const void* found = std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
            const char* const line_stop = static_cast<const char*>(found);
            hand_on(start, static_cast<std::size_t>(line_stop - start));
            start = line_stop + 1;
        }
        return start;
    };
    for (;;) {
        if (buffer.size() - pending < buffer.size() / 2 && buffer.size() >= largest_block_size) {
            pending = shrink_line(buffer.data(), pending);
        }
        if (buffer.size() - pending < buffer.size() / 2 || (block_filled && buffer.size() < largest_block_size)) {
            buffer.resize(buffer.size() * 2);
        }
        const std::size_t wanted = buffer.size() - pending - line_padding;
        const std::streamsize count =
            input.rdbuf()->sgetn(buffer.data() + pending, static_cast<std::streamsize>(wanted));
        if (count <= 0) {
            break;
        }
        bytes_read += static_cast<std::uint64_t>(count);
        block_filled = static_cast<std::size_t>(count) == wanted;
        const char* start = buffer.data();
        const char* const end = buffer.data() + pending + count;
        if (at_start) {
            const std::string_view head(start, static_cast<std::size_t>(end - start));
            if (head.size() < byte_order_mark.size() && byte_order_mark.substr(0, head.size()) == head) {
                pending = head.size();  // too short to tell yet
                continue;
            }
            if (head.substr(0, byte_order_mark.size()) == byte_order_mark) {
                start += byte_order_mark.size();
            }
            at_start = false;
        }
        start = hand_on_lines(start, end);
        pending = static_cast<std::size_t>(end - start);
        std::memmove(buffer.data(), start, pending);
    }
    const char* start = buffer.data();
    const char* const end = buffer.data() + pending;
    if (start != end) {
        hand_on(start, static_cast<std::size_t>(end - start));
    }
    return bytes_read;
}
