/*
 * Splits a stream into rows by walking it in 1 MiB blocks, flipping a quote state at each quote
 * mark and handing a row on at a line end outside quotes. What a block leaves unfinished goes to
 * `pending` and is joined to the start of the next block. The quote, CR and line state lives
 * outside the block loop, so a quoted field or a CR LF pair may straddle blocks. A row points into
 * the block or `pending`, so `take_row` must copy what it keeps.
 */
#include "export_rows.hpp"

#include <istream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t block_size = std::size_t{1} << 20;
constexpr std::size_t longest_quoted_row = std::size_t{64} << 10;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

std::uint64_t for_each_export_row(std::istream& input,
                                  const std::function<void(std::uint64_t line_number, std::string_view row)>& take_row)
{
    std::vector<char> block(block_size);
    // The row begun in an earlier block, when one straddles blocks.
    std::string pending;
    bool in_quotes = false;
    // The last byte was a CR; an LF right after it ends no other line.
    bool after_carriage_return = false;
    bool carriage_return_ended_row = false;
    bool at_start = true;
    std::uint64_t line = 1;
    std::uint64_t row_line = 1;
    for (;;) {
        const std::streamsize count = input.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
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
        const char* row_start = position;
        for (; position != end; ++position) {
            const char character = *position;
            if (character == '"') {
                // A doubled quote inside a quoted field flips the state twice and leaves it as it
                // was.
                in_quotes = !in_quotes;
                after_carriage_return = false;
                continue;
            }
            if (character != '\n' && character != '\r') {
                after_carriage_return = false;
                continue;
            }
            if (character == '\n' && after_carriage_return) {
                after_carriage_return = false;
                // After a CR that ended a row the LF is stepped over, or the next row would begin
                // with it; after a CR kept inside quotes it stays in the field.
                if (carriage_return_ended_row) {
                    row_start = position + 1;
                }
                continue;
            }
            after_carriage_return = character == '\r';
            const std::size_t length = pending.size() + static_cast<std::size_t>(position - row_start);
            carriage_return_ended_row = !in_quotes || length >= longest_quoted_row;
            if (!carriage_return_ended_row) {
                ++line;
                continue;
            }
            in_quotes = false;
            std::string_view row(row_start, static_cast<std::size_t>(position - row_start));
            if (!pending.empty()) {
                pending.append(row);
                row = pending;
            }
            take_row(row_line, row);
            pending.clear();
            ++line;
            row_line = line;
            row_start = position + 1;
        }
        if (row_start != end) {
            pending.append(row_start, end);
        }
    }
    if (!pending.empty()) {
        take_row(row_line, pending);
        return line;
    }
    // `line` already names the line to come, so two ended lines give 3 - 1 = 2, and empty input
    // gives 0.
    return line - 1;
}
