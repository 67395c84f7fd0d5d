/*
 * Builds the hint shown when a number stops at a comma. comma_advice takes the digits after the
 * comma as a fraction, then uses thousands_groups to see whether they could be grouped thousands
 * instead.
 */
#include "record_format/number_advice.hpp"

bool thousands_groups(std::string_view text, char separator)
{
    if (text.empty() || text.size() % 4 != 0) {
        return false;
    }
    // Each group is four characters, the separator and three digits, so substr stays within the
    // text.
    for (std::size_t group = 0; group < text.size(); group += 4) {
        const std::string_view digits = text.substr(group + 1, 3);
        if (text[group] != separator || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string without_separator(std::string_view text, char separator)
{
    std::string kept;
    for (const char character : text) {
        if (character != separator) {
            kept += character;
        }
    }
    return kept;
}

std::string comma_advice(const std::string& typed, const std::string& left_over, const char* field)
{
    if (left_over.empty() || left_over.front() != ',') {
        return {};
    }
    const std::size_t digits = left_over.find_first_not_of("0123456789", 1);
    const std::string fraction = left_over.substr(1, digits == std::string::npos ? digits : digits - 1);
    // A number that already has a point or an exponent, such as 1.5 before ",2", cannot take
    // another point, so no example is given.
    if (fraction.empty() || typed.find_first_of(".eE") != std::string::npos) {
        return "; a number takes a decimal point, not a comma";
    }
    // Of digits alone: nothing in it to show otherwise.
    const std::string decimal = typed + '.' + fraction;
    // With no digit before the comma there is nothing to group: ",510" alone can only be .510.
    if (typed.find_first_not_of("+-") == std::string::npos || !thousands_groups(left_over, ',')) {
        return "; a number takes a decimal point, as in " + decimal;
    }
    const std::string grouped = typed + without_separator(left_over, ',');
    if (std::string_view(field) == "fuel quantity") {
        return "; type " + grouped + " if the comma groups digits, " + decimal + " if it marks the decimals";
    }
    return "; digits are typed without a comma between them: type " + grouped;
}
