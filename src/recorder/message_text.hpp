#pragma once

#include <string>
#include <string_view>

// Text typed at the keyboard, given on the command line or read from the
// record file, as a message on the terminal shows it: its control
// characters as "?", so no byte of it can drive the terminal.
std::string shown_in_message(std::string_view text);
