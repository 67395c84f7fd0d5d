#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Words from the record file made safe for a terminal: control characters
// (escape sequences, the bell), bytes that are not UTF-8 and the backslash
// itself are written as \xNN (\\ for the backslash), so no byte of the file
// can drive the terminal and every escape reads back unambiguously.
std::string escape_for_terminal(std::string_view text);

// How many terminal columns valid UTF-8 text takes: wide East Asian
// characters two, combining marks none, others one.
std::size_t display_width(std::string_view text);
