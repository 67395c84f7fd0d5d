#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

bool number_scanner::is_complete() const
{
    return part_ == part::exponent_digits || (part_ != part::exponent_marker && part_ != part::exponent_sign &&
                                              has_digit_);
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

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Eight bytes at a time where the processor keeps the first in its lowest
// byte. A byte of the result has its high bit set where `block` does not
// hold the byte `wanted`.
constexpr std::uint64_t byte_ones = 0x0101010101010101U;
constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7FU;

std::uint64_t others_than(std::uint64_t block, char wanted)
{
    const std::uint64_t differences = block ^ (byte_ones * static_cast<unsigned char>(wanted));
    return ((differences & low_bits) + low_bits) | differences;
}

// The value of the first `count` (1 to 8) bytes of `digits`, each 0 to 9:
// moved to the top bytes, zeros before them, then combined in pairs,
// fours and eights.
std::uint64_t digits_value(std::uint64_t digits, std::size_t count)
{
    std::uint64_t shifted = digits << (8 * (8 - count));
    shifted = (shifted * 10 + (shifted >> 8)) & 0x00FF00FF00FF00FFU;
    shifted = ((shifted * ((std::uint64_t{100} << 16) + 1)) >> 16) & 0x0000FFFF0000FFFFU;
    return (shifted * ((std::uint64_t{10000} << 32) + 1)) >> 32;
}

// The low `count` bytes of a block (0 to 8).
std::uint64_t low_bytes(std::size_t count)
{
    return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Whether the low `count` bytes of `digits` are each 0 to 9: a byte of 0 to
// 9 stays below 0x80 when 0x76 is added to it.
bool all_digits(std::uint64_t digits, std::size_t count)
{
    return ((((digits & low_bits) + 0x7676767676767676U) | digits) & ~low_bits & low_bytes(count)) == 0;
}

// The bytes of `low` and `high` (the next eight) without the byte at
// `point` of `low`: the bytes after it moved down one.
void take_out(std::uint64_t& low, std::uint64_t& high, std::size_t point)
{
    const std::uint64_t before = low_bytes(point);
    low = (low & before) | ((low >> 8) & ~before) | (high << 56);
    high >>= 8;
}

// A number of at most eight characters, digits with at most one point and
// at least one digit, from one load: its units and how many of its digits
// follow the point. False for any other text.
bool read_number_of_eight(const char* at, std::size_t size, std::uint64_t& units, std::size_t& fraction_digits)
{
    std::uint64_t digits = 0;
    std::memcpy(&digits, at, 8);
    const std::uint64_t points = ~others_than(digits, '.') & ~low_bits & low_bytes(size);
    digits ^= byte_ones * '0';
    std::size_t count = size;
    fraction_digits = 0;
    if (points != 0) {
        std::uint64_t beyond = 0;
        const auto point = static_cast<std::size_t>(__builtin_ctzll(points) / 8);
        take_out(digits, beyond, point);
        fraction_digits = size - point - 1;
        --count;
    }
    if (count == 0 || !all_digits(digits, count)) {
        return false;
    }
    units = digits_value(digits, count);
    return true;
}

// The same for nine to sixteen characters, fifteen digits at the most,
// from two loads.
bool read_number_of_sixteen(const char* at, std::size_t size, std::uint64_t& units, std::size_t& fraction_digits)
{
    static constexpr std::array<std::uint64_t, 9> powers{1,      10,      100,      1000,     10000,
                                                          100000, 1000000, 10000000, 100000000};
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, at, 8);
    std::memcpy(&high, at + 8, 8);
    high &= low_bytes(size - 8);
    const std::uint64_t low_points = ~others_than(low, '.') & ~low_bits;
    const std::uint64_t high_points = ~others_than(high, '.') & ~low_bits & low_bytes(size - 8);
    low ^= byte_ones * '0';
    high ^= byte_ones * '0';
    std::size_t count = size;
    fraction_digits = 0;
    if (low_points != 0 || high_points != 0) {
        const std::size_t point = low_points != 0 ? static_cast<std::size_t>(__builtin_ctzll(low_points) / 8)
                                                  : 8 + static_cast<std::size_t>(__builtin_ctzll(high_points) / 8);
        if (point < 8) {
            take_out(low, high, point);
        } else {
            std::uint64_t beyond = 0;
            take_out(high, beyond, point - 8);
        }
        fraction_digits = size - point - 1;
        --count;
    }
    if (count > 15 || !all_digits(low, 8) || !all_digits(high, count - 8)) {
        return false;
    }
    units = digits_value(low, 8) * powers[count - 8] + (count > 8 ? digits_value(high, count - 8) : 0);
    return true;
}
#endif

}  // namespace

bool read_complete_number_padded(std::string_view text, double& value, exact_decimal& exact)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Digits with at most one point, in sixteen characters: the numbers
    // the recorder writes, nearly all.
    std::uint64_t units = 0;
    std::size_t fraction_digits = 0;
    if (text.size() <= 8 ? read_number_of_eight(text.data(), text.size(), units, fraction_digits)
                         : text.size() <= 16 && read_number_of_sixteen(text.data(), text.size(), units, fraction_digits)) {
        static constexpr std::array<double, 16> scales{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        exact = {static_cast<std::int64_t>(units), static_cast<std::int32_t>(fraction_digits), true};
        [[maybe_unused]] const double_precision_arithmetic exact_rounding;
        value = static_cast<double>(units) / scales[fraction_digits];
        return true;
    }
#endif
    return read_complete_number(text, value, &exact);
}

bool read_complete_number(std::string_view text, double& value, exact_decimal* exact)
{
    // The scanner's grammar in one pass without its states, converting as
    // it goes, since the report reads three fields of every line with it; a
    // test holds the two to the same answers.
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '+' || *at == '-')) {
        ++at;
    }
    std::uint64_t whole = 0;  // meaningless past 19 digits, where it is not used
    int digits = 0;
    int fraction_digits = 0;
    const auto take_digits = [&] {
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit >= 10) {
                break;
            }
            whole = whole * 10 + digit;
            ++digits;
        }
    };
    take_digits();
    if (at != end && *at == '.') {
        ++at;
        const int whole_digits = digits;
        take_digits();
        fraction_digits = digits - whole_digits;
    }
    if (digits == 0) {
        return false;
    }
    int exponent = 0;
    if (at != end) {
        if (*at != 'e' && *at != 'E') {
            return false;
        }
        ++at;
        const bool negative_exponent = at != end && *at == '-';
        if (at != end && (*at == '+' || *at == '-')) {
            ++at;
        }
        if (at == end) {
            return false;
        }
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit >= 10) {
                return false;
            }
            exponent = std::min(exponent * 10 + static_cast<int>(digit), 100000);
        }
        exponent = negative_exponent ? -exponent : exponent;
    }
    // Most stored numbers (870.5, 40, 55.2) are a whole number of at most
    // 2^53 times a power of ten of at most 22: both exact doubles, so one
    // multiplication or division, which IEEE arithmetic rounds correctly,
    // gives the nearest double. Any other goes to the standard library.
    constexpr std::uint64_t largest_exact_whole = std::uint64_t{1} << 53;
    constexpr int largest_exact_power = 22;
    static constexpr std::array<double, largest_exact_power + 1> powers_of_ten{
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int power = exponent - fraction_digits;
    if (exact != nullptr) {
        // Eighteen digits fit a signed 64-bit whole number.
        // Past that `whole` is not the number, and its sign is not taken.
        constexpr int most_digits = 18;
        const auto units = digits <= most_digits ? static_cast<std::int64_t>(whole) : 0;
        const bool fits = digits <= most_digits && power <= 0 && power >= -most_digits;
        *exact = {negative ? -units : units, -power, fits};
        if (!fits && power > 0 && digits + power <= most_digits) {
            *exact = {exact->units * exact_decimal_detail::powers_of_ten[static_cast<std::size_t>(power)], 0, true};
        }
    }
    if (digits > 19 || whole > largest_exact_whole || power < -largest_exact_power || power > largest_exact_power) {
        value = number_from_text(text);
        return true;
    }
    [[maybe_unused]] const double_precision_arithmetic exact_rounding;
    const double magnitude = power < 0 ? static_cast<double>(whole) / powers_of_ten[static_cast<std::size_t>(-power)]
                                       : static_cast<double>(whole) * powers_of_ten[static_cast<std::size_t>(power)];
    value = negative ? -magnitude : magnitude;
    return true;
}
