#include "writing/axis_ticks.hpp"

#include "record_format/calendar_date.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// 1, 2 or 5 times a power of ten, at least `rough`.
double round_step(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double multiple = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return multiple * power;
}

int decimals_of(double step)
{
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

}  // namespace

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
    axis.step = round_step(largest / wanted);
    axis.tick_count = std::max(1, static_cast<int>(std::ceil(largest / axis.step - 1e-9)));
    axis.top = axis.step * axis.tick_count;
    axis.decimals = decimals_of(axis.step);
    return axis;
}

axis_ticks round_axis_between(double smallest, double largest, int wanted)
{
    const axis_ticks from_zero = round_axis(largest, wanted);
    if (!(smallest > 0) || !(smallest < largest) || largest > from_zero.top) {
        return from_zero;
    }
    // Steps of the span, with room for a tenth of it on either side; from 0
    // when the span reaches down near it anyway.
    const double margin = (largest - smallest) / 10;
    const double step = round_step((largest - smallest + 2 * margin) / wanted);
    const double bottom = std::floor((smallest - margin) / step) * step;
    if (bottom <= 0 || !(step >= from_zero.step / 1e12)) {
        return from_zero;
    }
    axis_ticks axis;
    axis.step = step;
    axis.bottom = bottom;
    axis.tick_count = std::max(1, static_cast<int>(std::ceil((largest + margin - bottom) / step - 1e-9)));
    axis.top = bottom + step * axis.tick_count;
    axis.decimals = decimals_of(step);
    return axis;
}

std::string tick_label(const axis_ticks& axis, int index)
{
    const double value = axis.bottom + axis.step * index;
    char text[400];
    const auto result = std::abs(value) < 1e15
                            ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, axis.decimals)
                            : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 0);
    return {text, result.ptr};
}

std::vector<calendar_tick> calendar_ticks(std::int32_t first, std::size_t count, bool years, std::size_t most)
{
    // Steps in months first, then whole years.
    constexpr std::array<std::int32_t, 12> month_steps{1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200, 2400};
    constexpr std::array<std::int32_t, 8> year_steps{1, 2, 5, 10, 20, 50, 100, 200};
    const auto fits = [&](std::int32_t step) {
        return (count + static_cast<std::size_t>(step) - 1) / static_cast<std::size_t>(step) <= most;
    };
    const auto first_fitting = [&](const auto& steps) {
        const auto found = std::find_if(steps.begin(), steps.end(), fits);
        return found != steps.end() ? *found : steps.back();
    };
    const std::int32_t step = years ? first_fitting(year_steps) : first_fitting(month_steps);
    std::vector<calendar_tick> ticks;
    for (std::size_t index = 0; index < count; ++index) {
        const std::int32_t at = first + static_cast<std::int32_t>(index);
        if (at % step == 0) {
            // Past a month at a time, a year is label enough.
            ticks.push_back({at, years || step >= 12 ? iso_date_text(years ? at : at / 12, 0, 0)
                                                     : iso_date_text(at / 12, at % 12 + 1, 0)});
        }
    }
    return ticks;
}
