#pragma once

#include <string>
#include <string_view>

// The number text form, in which numbers are shown on the console and
// stored in the record file: the fewest significant digits, at least six,
// that read back as exactly the same double; plain notation while the
// decimal exponent lies in [-4, digits), otherwise exponent notation with
// at least three exponent digits (two when PRINTF_EXPONENT_DIGITS starts
// with 0, 1 or 2).
std::string format_number(double value);

// Converts a complete decimal number ([+-] digits with at most one ".",
// then an optional exponent, as checked by the caller) to the nearest
// double, with "." as the point whatever the locale. A magnitude beyond the
// largest finite double gives infinity of that sign.
double number_from_text(std::string_view complete_number);
