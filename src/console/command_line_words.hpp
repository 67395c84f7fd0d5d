#pragma once

#include <string>
#include <vector>

// The words a program was started with, after its own name, as UTF-8. On
// Windows they are taken as the system holds them, in UTF-16, so that a
// file named in any language reaches the program whole (the narrow
// arguments hold only what the code page can show, "????.txt" for
// "Лада.txt"); elsewhere they are the bytes given.
std::vector<std::string> command_line_words(int argument_count, char** arguments);
