#pragma once

#include "figures/consumption_changes.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The season of a car type's figures: the yearly cycle, a sine and cosine
// of the time of year, fitted by least squares with a level for each
// stretch of time between lasting changes.

// Where `months` into the year (0 at its start, 12 at its end) lies on the
// year's circle.
inline double angle_of_year(double months)
{
    constexpr double pi = 3.14159265358979323846;
    return 2 * pi * months / 12;
}

// A car type's months with a figure, in order: the log of the litres per
// kilometre, its weight (the distance), its stretches, its time of year.
struct monthly_series {
    std::vector<double> figures;
    std::vector<double> weights;
    std::vector<std::uint32_t> stretches;
    std::vector<double> angles;  // the middle of the month on the year's circle
};

// The season's part of a figure at `angle`, from the fitted sine and cosine.
struct yearly_cycle {
    double cosine = 0;
    double sine = 0;
    double at(double angle) const { return cosine * std::cos(angle) + sine * std::sin(angle); }
};

// The yearly cycle fitted to the figures, each stretch of time between
// `splits` (indices of the first month after a change) with a level of its
// own, by weighted least squares; a few rounds give a month far off the
// fit (a slip that got through, a month of one short stretch) less weight.
yearly_cycle fitted_cycle(const monthly_series& series, const std::vector<std::size_t>& splits);

// How far `series` lies from a level for each stretch of time between
// `splits` and the yearly cycle, fitted together by least squares weighted
// by distance: the weighted sum of squares left.
double misfit(const monthly_series& series, const std::vector<std::size_t>& splits);

// The worst and the best two months running on the fitted cycle, where
// each of the four holds figures of two years or more and the swing is 5 %
// or more.
std::optional<seasonal_swing> season_of(
    const std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>& months,
    const yearly_cycle& cycle);
