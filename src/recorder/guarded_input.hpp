#pragma once

#include <istream>
#include <new>
#include <stdexcept>

// How a guarded read ended.
enum class guarded_read { completed, read_error, out_of_memory };

// Runs `read`, which takes characters straight from the input's stream
// buffer. A buffer may throw on a read error (a closed or broken standard
// input); that ends the input, as it does for C's getc, instead of ending
// the program. An entry too long for the memory the run may use fails the
// input too, and says so.
template <typename Read>
guarded_read read_guarded(std::istream& input, Read read)
{
    const auto fail = [&input](std::ios_base::iostate state) { input.setstate(state | std::ios_base::failbit); };
    try {
        read();
        return guarded_read::completed;
    } catch (const std::bad_alloc&) {
        fail(std::ios_base::badbit);
        return guarded_read::out_of_memory;
    } catch (const std::length_error&) {
        fail(std::ios_base::badbit);
        return guarded_read::out_of_memory;
    } catch (...) {
        fail(std::ios_base::badbit | std::ios_base::eofbit);
        return guarded_read::read_error;
    }
}
