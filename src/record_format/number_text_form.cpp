#include "number_text_form.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t least_significant_digits = 6;

// Exponents get at least three digits, as Windows' C runtime writes them;
// the environment variable asks for the two digits of other runtimes.
std::size_t minimum_exponent_digits()
{
    const char* setting = std::getenv("PRINTF_EXPONENT_DIGITS");
    const bool asks_two = setting != nullptr && setting[0] >= '0' && setting[0] <= '2';
    return asks_two ? 2 : 3;
}

void append_exponent(std::string& text, int exponent)
{
    text += 'e';
    text += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    text.append(std::max(digits.size(), minimum_exponent_digits()) - digits.size(), '0');
    text += digits;
}

// Writes the value as d.ddde+XX by the standard library's correctly rounded
// conversion (the shortest that reads back when `fraction_digits` is
// negative), and gives its significant digits and decimal exponent.
int scientific_form(double value, int fraction_digits, std::string& digits)
{
    char text[48];
    char* const end = fraction_digits < 0
        ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr
        : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, fraction_digits).ptr;
    const std::string_view form(text, static_cast<std::size_t>(end - text));
    const std::size_t marker = form.find('e');
    digits.clear();
    for (const char character : form.substr(0, marker)) {
        if (character >= '0' && character <= '9') {
            digits += character;
        }
    }
    std::string_view exponent_text = form.substr(marker + 1);
    if (exponent_text.front() == '+') {
        exponent_text.remove_prefix(1);  // from_chars takes no plus sign
    }
    int exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    return exponent;
}

// On 32-bit x86 the standard library's conversion may do its arithmetic in
// the x87 unit, which keeps 64-bit significands by default: a product
// rounded there and again to a double can miss the nearest double by one
// unit (1.708160860583125e+031 did). For the conversion the unit rounds to
// the 53 bits of a double, as SSE2 arithmetic does; the setting it had
// comes back after.
class double_precision_arithmetic {
public:
#if (defined(__i386__) || defined(_M_IX86)) && defined(__GNUC__)
    double_precision_arithmetic()
    {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        const unsigned short fifty_three_bits = static_cast<unsigned short>((saved_ & ~0x300U) | 0x200U);
        __asm__ volatile("fldcw %0" : : "m"(fifty_three_bits));
    }
    ~double_precision_arithmetic() { __asm__ volatile("fldcw %0" : : "m"(saved_)); }

private:
    unsigned short saved_ = 0;
#else
    double_precision_arithmetic() = default;
#endif
    double_precision_arithmetic(const double_precision_arithmetic&) = delete;
    double_precision_arithmetic& operator=(const double_precision_arithmetic&) = delete;
};

}  // namespace

std::string format_number(double value)
{
    if (value == 0) {
        return "0";  // of either sign
    }
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // The shortest text that reads back as this double, then, when that has
    // fewer than six digits, six digits correctly rounded from the exact
    // value (they differ for the smallest doubles, where the shortest text
    // is far from the exact value).
    std::string digits;
    int exponent = scientific_form(value, -1, digits);
    if (digits.size() < least_significant_digits) {
        exponent = scientific_form(value, least_significant_digits - 1, digits);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    const int digit_count = static_cast<int>(std::max(least_significant_digits, digits.size()));
    std::string text;
    if (value < 0) {
        text += '-';
    }
    if (exponent >= -4 && exponent < digit_count) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integer_digits) {
                text += digits;
                text.append(integer_digits - digits.size(), '0');
            } else {
                text.append(digits, 0, integer_digits);
                text += '.';
                text.append(digits, integer_digits, std::string::npos);
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1, std::string::npos);
        }
        append_exponent(text, exponent);
    }
    return text;
}

namespace {

bool is_digit(int character)
{
    return character >= '0' && character <= '9';
}

bool is_sign(int character)
{
    return character == '+' || character == '-';
}

}  // namespace

bool number_scanner::take(int character)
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

bool number_scanner::is_complete() const
{
    return part_ == part::exponent_digits || (part_ != part::exponent_marker && part_ != part::exponent_sign &&
                                              has_digit_);
}

bool is_complete_number(std::string_view text)
{
    number_scanner scanner;
    for (const char character : text) {
        if (!scanner.take(static_cast<unsigned char>(character))) {
            return false;
        }
    }
    return scanner.is_complete();
}

double number_from_text(std::string_view complete_number)
{
    [[maybe_unused]] const double_precision_arithmetic exact_rounding;
#if defined(__cpp_lib_to_chars)
    std::string_view digits = complete_number;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);  // from_chars takes no plus sign
    }
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc()) {
        return value;
    }
    // Out of range: overflow or underflow; strtod tells which and rounds an
    // underflow to the nearest double.
#endif
    // The programs never change their locale, so strtod reads "." as the
    // point. It needs the text to end in a NUL.
    const std::string terminated(complete_number);
    return std::strtod(terminated.c_str(), nullptr);
}
