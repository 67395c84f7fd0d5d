#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

// Hands each row of a comma- or semicolon-separated export to `take_row`
// with the number of the line it starts on, without its line end. Lines
// end in LF, CR LF or a bare CR (as iPhone exports write them); a line end
// inside a quoted field belongs to the field, up to a row of 64 KB, past
// which a quote left open is taken as a slip and the row ends at its line
// end. A UTF-8 byte-order mark at the start is dropped. Read in large
// blocks; a row is copied only when it straddles two. Returns the lines read.
std::uint64_t for_each_export_row(std::istream& input,
                                  const std::function<void(std::uint64_t line_number, std::string_view row)>& take_row);
