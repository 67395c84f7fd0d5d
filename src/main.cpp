#include "console_dialogue.hpp"

#include <iostream>

int main()
{
    // The program's own buffers instead of the C library's: entries are read
    // in blocks, and output still reaches the screen before each read, since
    // standard input stays tied to standard output.
    std::ios_base::sync_with_stdio(false);
    return run_dialogue(std::cin, std::cout, std::cerr, "ostrelin.txt");
}
