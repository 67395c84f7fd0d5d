#pragma once

#include "figures/yearly_cycle.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Dating a lasting change the months' figures show by the purchases around
// it, a few days of a month at a time (see consumption_changes.hpp).

// A car type's figures by a few days of each month, in order of time: as
// the months' series (each its own stretches), with the day its first
// purchase was made and the month (by its index among the months with
// figures) it lies in.
struct days_series {
    monthly_series points;
    std::vector<calendar_date> firsts;
    std::vector<std::size_t> month;
};

days_series days_of(const std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>& months);

// The changes the months' test found, each dated by the purchases around
// it, one after another; then the season fitted with a level for each side.
// Returns the splits, as indices of the days' figures, and the levels (the
// figures with the season taken out) and the cycle.
std::vector<std::size_t> dated_splits(const days_series& days, const std::vector<std::size_t>& month_splits,
                                      std::vector<double>& levels, yearly_cycle& cycle);

// The mean of `values` weighted by `weights`, over [first, last): the level
// the fit gives the figures of a stretch of time.
double weighted_mean(const std::vector<double>& values, const std::vector<double>& weights, std::size_t first,
                     std::size_t last);
