#include "axis_ticks.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

axis_ticks round_axis(double largest, int wanted)
{
    // Below a thousandth the axis shows 0 to 1, and past 1e300 it ends
    // there, so the steps and their count stay ordinary numbers whatever
    // the file holds; what lies beyond is drawn at the edge.
    constexpr double smallest_top = 1e-3;
    constexpr double largest_top = 1e300;
    axis_ticks axis;
    if (!(largest >= smallest_top)) {
        largest = 1;
    }
    largest = std::min(largest, largest_top);
    const double rough = largest / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double multiple = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    axis.step = multiple * power;
    axis.tick_count = std::max(1, static_cast<int>(std::ceil(largest / axis.step - 1e-9)));
    axis.top = axis.step * axis.tick_count;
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
