#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

// Hands each line of an export to `take_line` with its number, without its
// line end, and whether at least sixteen bytes after it may be read (as
// padded reads of numbers need). Lines end in LF or CR LF, or in a bare CR (as iPhone exports
// write them), as the file's first line end tells. A UTF-8 byte-order mark
// at the start is dropped. Read in large blocks; a line is copied only
// when it straddles two, and of a line past a megabyte only the first
// megabyte is held. Returns the lines read.
std::uint64_t for_each_export_line(
    std::istream& input,
    const std::function<void(std::uint64_t line_number, std::string_view line, bool padded)>& take_line);
