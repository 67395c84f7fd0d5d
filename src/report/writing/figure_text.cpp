/*
 * Turns figures into text, either rounded for people or in full for scripts, through
 * std::to_chars, so no locale changes the point.
 */
#include "writing/figure_text.hpp"

#include "record_format/number_text_form.hpp"

#include <charconv>
#include <cmath>

namespace {

// Past this, fixed notation would spell out digits that mean nothing.
constexpr double largest_fixed = 1e15;

std::string without_negative_zero(std::string text)
{
    // "-0.00" loses its sign, while "-0.01" keeps it because of the 1.
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace

std::string rounded_figure(std::optional<double> value, int decimals)
{
    if (!value) {
        return "-";
    }
    // Negated so that NaN, for which every such comparison is false, also goes to format_number
    // instead of fixed notation.
    if (!(std::fabs(*value) < largest_fixed)) {
        return format_number(*value);
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, *value, std::chars_format::fixed, decimals);
    return without_negative_zero(std::string(text, result.ptr));
}

std::string full_figure(std::optional<double> value)
{
    if (!value) {
        return {};
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, *value);
    return without_negative_zero(std::string(text, result.ptr));
}
