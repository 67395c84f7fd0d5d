#pragma once

#include "record_format/exact_decimal.hpp"

#include <string>
#include <string_view>

// The number text form, in which numbers are shown on the console and
// stored in the record file: the fewest significant digits, at least six,
// that read back as exactly the same double; plain notation while the
// decimal exponent lies in [-4, digits), otherwise exponent notation with
// at least three exponent digits (two when PRINTF_EXPONENT_DIGITS starts
// with 0, 1 or 2).
std::string format_number(double value);

// The grammar of a typed and stored number, one character at a time: an
// optional sign first, digits with at most one ".", then, once there is a
// digit, an optional exponent: e or E, an optional sign and digits. The
// recorder takes characters while the scanner takes them; the report asks
// whether a whole field is taken and complete.
class number_scanner {
public:
    // Whether `character` continues the number; if so it is taken. Here,
    // so that a loop over a field's characters inlines it.
    bool take(int character)
    {
        switch (part_) {
        case part::start:
            part_ = part::mantissa;
            if (is_sign(character)) {
                return true;
            }
            [[fallthrough]];
        case part::mantissa:
            if (is_digit(character)) {
                has_digit_ = true;
                return true;
            }
            if (character == '.' && !has_point_) {
                has_point_ = true;
                return true;
            }
            if ((character == 'e' || character == 'E') && has_digit_) {
                part_ = part::exponent_marker;
                return true;
            }
            return false;
        case part::exponent_marker:
            if (is_sign(character)) {
                part_ = part::exponent_sign;
                return true;
            }
            [[fallthrough]];
        case part::exponent_sign:
        case part::exponent_digits:
            if (is_digit(character)) {
                part_ = part::exponent_digits;
                return true;
            }
            return false;
        }
        return false;
    }
    // Whether what was taken is a complete number (not a lone sign or
    // point, no exponent marker without digits).
    bool is_complete() const;

private:
    static bool is_digit(int character) { return character >= '0' && character <= '9'; }
    static bool is_sign(int character) { return character == '+' || character == '-'; }

    enum class part { start, mantissa, exponent_marker, exponent_sign, exponent_digits };
    part part_ = part::start;
    bool has_digit_ = false;
    bool has_point_ = false;
};

// Whether all of `text` is one complete number by that grammar; if so,
// `value` is the nearest double to it (infinity of its sign beyond the
// largest finite double), as number_from_text gives it, and `exact`, when
// given, the number itself where it fits.
bool read_complete_number(std::string_view text, double& value, exact_decimal* exact = nullptr);

// The same, for `text` followed in memory by at least sixteen bytes that
// may be read (a line of a buffer kept so): the common forms (digits, a
// point, digits) are read eight characters at a time.
bool read_complete_number_padded(std::string_view text, double& value, exact_decimal& exact);

// Converts a complete decimal number (as the scanner takes it) to the nearest
// double, with "." as the point whatever the locale. A magnitude beyond the
// largest finite double gives infinity of that sign.
double number_from_text(std::string_view complete_number);
