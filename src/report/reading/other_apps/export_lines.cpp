#include "reading/other_apps/export_lines.hpp"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t block_size = std::size_t{1} << 20;
// What is held of a longer line: its first fields are what is read of it,
// and a file of one endless line costs no more memory than a block.
constexpr std::size_t longest_line_held = std::size_t{1} << 20;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

std::uint64_t for_each_export_line(
    std::istream& input,
    const std::function<void(std::uint64_t line_number, std::string_view line, bool padded)>& take_line)
{
    // Padded past what is read, so a line in it may be read beyond its end.
    constexpr std::size_t padding = 16;
    std::vector<char> block(block_size + padding);
    // The line begun in an earlier block, when one straddles blocks.
    std::string pending;
    bool at_start = true;
    char line_end = 0;
    std::uint64_t line = 0;
    const auto hold = [&pending](const char* from, const char* to) {
        pending.append(from, std::min(static_cast<std::size_t>(to - from), longest_line_held - pending.size()));
    };
    const auto hand_on = [&](std::string_view text, bool padded) {
        if (line_end == '\n' && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        take_line(++line, text, padded);
    };
    for (;;) {
        const std::streamsize count = input.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block_size));
        if (count <= 0) {
            break;
        }
        const char* position = block.data();
        const char* const end = block.data() + count;
        if (at_start) {
            at_start = false;
            const std::string_view head(position, static_cast<std::size_t>(count));
            if (head.substr(0, byte_order_mark.size()) == byte_order_mark) {
                position += byte_order_mark.size();
            }
        }
        if (line_end == 0) {
            const std::string_view text(position, static_cast<std::size_t>(end - position));
            const std::size_t first = text.find_first_of("\r\n");
            if (first != std::string_view::npos) {
                line_end = text[first] == '\r' && (first + 1 == text.size() || text[first + 1] != '\n') ? '\r' : '\n';
            }
        }
        while (line_end != 0) {
            const void* found = std::memchr(position, line_end, static_cast<std::size_t>(end - position));
            if (found == nullptr) {
                break;
            }
            const char* const line_stop = static_cast<const char*>(found);
            if (pending.empty()) {
                hand_on(std::string_view(position, static_cast<std::size_t>(line_stop - position)), true);
            } else {
                hold(position, line_stop);
                hand_on(pending, false);
                pending.clear();
            }
            position = line_stop + 1;
        }
        hold(position, end);
    }
    if (!pending.empty()) {
        hand_on(pending, false);
    }
    return line;
}
