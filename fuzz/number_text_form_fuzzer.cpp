// Writes arbitrary double bit patterns in the number text form and checks
// the text: its shape, that it reads back as exactly the same double, that
// it has six significant digits correctly rounded when six suffice, and
// that no shorter text would do when it has more.
#include "fuzz_check.hpp"
#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool is_digit(char character)
{
    return character >= '0' && character <= '9';
}

std::size_t digits_from(const std::string& text, std::size_t place)
{
    std::size_t end = place;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    return end - place;
}

// What the text says, once its shape is checked: -?I(.F)?(e[+-]EEE+)?
struct written_number {
    std::string significant;  // without leading or trailing zeros
    int decimal_exponent = 0;  // the power of ten of the first significant digit
    bool exponent_notation = false;
};

bool read_form(const std::string& text, written_number& number)
{
    std::size_t place = text[0] == '-' ? 1 : 0;
    const std::size_t integer_length = digits_from(text, place);
    const std::string integer = text.substr(place, integer_length);
    if (integer.empty() || (integer[0] == '0' && integer != "0")) {
        return false;
    }
    place += integer_length;
    std::string fraction;
    if (place < text.size() && text[place] == '.') {
        fraction = text.substr(place + 1, digits_from(text, place + 1));
        if (fraction.empty() || fraction.back() == '0') {
            return false;
        }
        place += 1 + fraction.size();
    }
    number.exponent_notation = place < text.size();
    if (number.exponent_notation) {
        const std::size_t exponent_length = place + 2 <= text.size() ? digits_from(text, place + 2) : 0;
        if (text[place] != 'e' || (text[place + 1] != '+' && text[place + 1] != '-') || exponent_length < 3 ||
            place + 2 + exponent_length != text.size() || integer.size() != 1 || integer == "0") {
            return false;
        }
        number.decimal_exponent = std::atoi(text.c_str() + place + 1);
    } else if (integer != "0") {
        number.decimal_exponent = static_cast<int>(integer.size()) - 1;
    } else {
        number.decimal_exponent = -static_cast<int>(fraction.find_first_not_of('0')) - 1;
    }
    const std::string digits = integer + fraction;
    number.significant = digits.substr(digits.find_first_not_of('0'));
    number.significant.erase(number.significant.find_last_not_of('0') + 1);
    return true;
}

// The significant digits of `value` rounded to `count` digits by printf.
std::string rounded_digits(double value, int count)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(value));
    std::string digits;
    for (const char* place = text; *place != 'e'; ++place) {
        if (is_digit(*place)) {
            digits += *place;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

bool reads_back(double value, int significant_digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", significant_digits - 1, value);
    return std::strtod(text, nullptr) == value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != sizeof(double)) {
        return -1;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) {
        return -1;
    }
    const std::string text = format_number(value);
    if (value == 0) {
        FUZZ_CHECK(text == "0");
        return 0;
    }
    written_number number;
    FUZZ_CHECK(read_form(text, number));
    FUZZ_CHECK((text[0] == '-') == std::signbit(value));
    FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == value);

    const int digit_count = static_cast<int>(number.significant.size());
    if (digit_count <= 6) {
        FUZZ_CHECK(number.significant == rounded_digits(value, 6));
    } else {
        FUZZ_CHECK(!reads_back(value, digit_count - 1));
    }
    const bool plain_range = number.decimal_exponent >= -4 && number.decimal_exponent < std::max(6, digit_count);
    FUZZ_CHECK(number.exponent_notation != plain_range);
    return 0;
}
