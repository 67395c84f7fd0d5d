#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

// Hands each line of `input` to `take_line` with its 1-based number, without
// its line feed (a carriage return before it stays in the line, for its
// reader to drop); the last line may lack one. Each line is followed in memory
// by at least `line_padding` bytes that may be read, not part of it. A
// UTF-8 byte-order mark at the very start is dropped, where the input is
// the start of a file (`at_file_start`). The input is read in
// large blocks and a line is copied only when it straddles two blocks. A
// line longer than a block is handed, as far as it has come, to
// `shrink_line`, which cuts it in place to what must be held and returns its
// new length; so memory grows with what the longest line must hold, not with
// the input. Returns how many bytes it read.
constexpr std::size_t line_padding = 16;

std::uint64_t for_each_line(std::istream& input,
                            const std::function<void(std::uint64_t line_number, std::string_view line)>& take_line,
                            const std::function<std::size_t(char* line, std::size_t length)>& shrink_line,
                            bool at_file_start = true);
