#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Words from the record file (and names of files) made safe for a terminal:
// control characters (escape sequences, the bell) and bytes that are not
// UTF-8 are written as \xNN, so no byte of the file can drive the terminal.
// A backslash stays as it is, as Windows paths need.
std::string escape_for_terminal(std::string_view text);

// A value of a file quoted in a message, on one line: in quotes, its first
// line only, its tabs as \t and its other control characters as
// escape_for_terminal writes them, cut after its first few dozen characters
// or at its first line end with "…".
std::string quoted_value(std::string_view value);

// A name of the file's (a car type) quoted in a message whole, as the
// tables show it: its tabs as \t, its line ends and other control
// characters escaped, so it stays on one line.
std::string quoted_name(std::string_view name);

// How many terminal columns valid UTF-8 text takes: wide East Asian
// characters two, combining marks none, others one.
std::size_t display_width(std::string_view text);
