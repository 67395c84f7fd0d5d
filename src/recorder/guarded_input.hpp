#pragma once

#include <istream>

// Runs `read`, which takes characters straight from the input's stream
// buffer. A buffer may throw on a read error (a closed or broken standard
// input); that ends the input, as it does for C's getc, instead of ending
// the program.
template <typename Read>
void read_guarded(std::istream& input, Read read)
{
    try {
        read();
    } catch (...) {
        input.setstate(std::ios_base::badbit | std::ios_base::failbit | std::ios_base::eofbit);
    }
}
