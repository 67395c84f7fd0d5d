#include "figures/change_dating.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Of the days' figures between the changes on either side, where a change
// the months' test put at `around` fits them best, its season fitted
// anew with each candidate (a change put at the wrong month passes part of
// itself for the season): within a year of `around`, with two months and
// eight stretches on each side.
std::size_t best_split(const days_series& days, std::vector<std::size_t> splits, std::size_t which)
{
    const std::size_t count = days.points.figures.size();
    const std::size_t first = which == 0 ? 0 : splits[which - 1];
    const std::size_t last = which + 1 < splits.size() ? splits[which + 1] : count;
    const std::size_t around = days.month[splits[which]];
    const auto months_each_side = static_cast<std::size_t>(consumption_changes::months_on_each_side);
    constexpr std::size_t months_searched = 12;
    std::size_t best = splits[which];
    double best_misfit = std::numeric_limits<double>::infinity();
    for (std::size_t candidate = first + 1; candidate < last; ++candidate) {
        const std::size_t month = days.month[candidate];
        const bool room = candidate - first >= consumption_changes::stretches_on_each_side &&
                          last - candidate >= consumption_changes::stretches_on_each_side &&
                          month >= days.month[first] + months_each_side &&
                          days.month[last - 1] + 1 >= month + months_each_side &&
                          month + months_searched >= around && month <= around + months_searched;
        if (!room) {
            continue;
        }
        splits[which] = candidate;
        const double fit = misfit(days.points, splits);
        if (fit < best_misfit) {
            best_misfit = fit;
            best = candidate;
        }
    }
    return best;
}

}  // namespace

days_series days_of(const std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>& months)
{
    days_series days;
    for (std::size_t index = 0; index < months.size(); ++index) {
        const auto& [number, month] = months[index];
        for (const consumption_changes::days_sums& part : month->parts) {
            if (part.first_day == 0 || !(part.km > 0) || !(part.litres > 0)) {
                continue;
            }
            calendar_date first = month->first;
            first.day = part.first_day;
            days.points.figures.push_back(std::log(part.litres / part.km));
            days.points.weights.push_back(part.km);
            days.points.stretches.push_back(1);
            days.points.angles.push_back(angle_of_year((number % 12) + (part.first_day - 0.5) / 31));
            days.firsts.push_back(first);
            days.month.push_back(index);
        }
    }
    return days;
}

// The changes the months' test found, each dated by the purchases around
// it, one after another; then the season fitted with a level for each side.
// Returns the splits, as indices of the days' figures, and the levels (the
// figures with the season taken out) and the cycle.
std::vector<std::size_t> dated_splits(const days_series& days, const std::vector<std::size_t>& month_splits,
                                      std::vector<double>& levels, yearly_cycle& cycle)
{
    const std::size_t count = days.points.figures.size();
    std::vector<std::size_t> at;
    for (const std::size_t month : month_splits) {
        const auto index = static_cast<std::size_t>(
            std::lower_bound(days.month.begin(), days.month.end(), month) - days.month.begin());
        if (index > 0 && index < count && (at.empty() || index > at.back())) {
            at.push_back(index);
        }
    }
    for (std::size_t index = 0; index < at.size(); ++index) {
        at[index] = best_split(days, at, index);
    }
    cycle = fitted_cycle(days.points, at);
    levels.assign(count, 0);
    for (std::size_t index = 0; index < count; ++index) {
        levels[index] = days.points.figures[index] - cycle.at(days.points.angles[index]);
    }
    return at;
}

// The mean of `values` weighted by `weights`, over [first, last): the level
// the fit gives the figures of a stretch of time.
double weighted_mean(const std::vector<double>& values, const std::vector<double>& weights, std::size_t first,
                     std::size_t last)
{
    double sum = 0;
    double total = 0;
    for (std::size_t index = first; index < last; ++index) {
        sum += weights[index] * values[index];
        total += weights[index];
    }
    return total > 0 ? sum / total : 0;
}
