/*
 * Chooses an axis step of 1, 2, 5 or 10 times a power of ten, so that whole steps from zero cover
 * the largest value, and writes the labels to match.
 */
#include "axis_ticks.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

axis_ticks round_axis(double largest, int wanted)
{
    axis_ticks axis;
    if (!(largest > 0) || !std::isfinite(largest)) {
        largest = 1;
    }
    const double rough = largest / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    // For a largest value of 37 and 5 wanted ticks, the rough step 7.4 becomes 10, giving 4 ticks
    // and a top of 40.
    const double multiple = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    axis.step = multiple * power;
    // The small allowance keeps rounding noise just above a whole number from adding an empty
    // step.
    axis.tick_count = std::max(1, static_cast<int>(std::ceil(largest / axis.step - 1e-9)));
    axis.top = axis.step * axis.tick_count;
    // A step of 0.5 needs one decimal, a step of 10 none.
    axis.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(axis.step) + 1e-9)));
    return axis;
}

std::string tick_label(const axis_ticks& axis, int index)
{
    const double value = axis.step * index;
    char text[400];
    const auto result = std::abs(value) < 1e15
                            ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, axis.decimals)
                            : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 0);
    return {text, result.ptr};
}
