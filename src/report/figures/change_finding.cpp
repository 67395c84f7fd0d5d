/*
 * Cuts a series of levels into stretches of time where the values before and after a point differ
 * too much by rank to be chance. changes_in starts with the whole series as one stretch, runs
 * pettitt_test on each stretch long enough, cuts the one with the least likely split and begins
 * again, until no split passes or the limit is reached. The test only gives a place and a p-value;
 * the room on either side and the size of the step are judged in changes_in.
 */
#include "figures/change_finding.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// The median of `values` weighted by `weights`, over [first, last).
double weighted_median(const std::vector<double>& values, const std::vector<double>& weights, std::size_t first,
                       std::size_t last)
{
    std::vector<std::size_t> order(last - first);
    std::iota(order.begin(), order.end(), first);
    std::sort(order.begin(), order.end(), [&](std::size_t one, std::size_t other) { return values[one] < values[other]; });
    double total = 0;
    for (const std::size_t index : order) {
        total += weights[index];
    }
    double below = 0;
    for (const std::size_t index : order) {
        below += weights[index];
        // Exactly half the weight is enough, so of four equal weights the second value in order is
        // taken, not the mean of the middle two.
        if (below >= total / 2) {
            return values[index];
        }
    }
    return values[order.back()];
}

}  // namespace

// The car's lasting changes in `levels` (figures with the season taken
// out): the indices of the first month after each, in order.
std::vector<std::size_t> changes_in(const std::vector<double>& levels, const monthly_series& series)
{
    std::vector<std::size_t> splits;
    std::vector<std::pair<std::size_t, std::size_t>> stretches_of_time{{0, levels.size()}};
    const auto stretches_between = [&](std::size_t first, std::size_t last) {
        return std::accumulate(series.stretches.begin() + static_cast<std::ptrdiff_t>(first),
                               series.stretches.begin() + static_cast<std::ptrdiff_t>(last), std::uint32_t{0});
    };
    const auto months = static_cast<std::size_t>(consumption_changes::months_on_each_side);
    while (splits.size() < consumption_changes::most_changes) {
        std::optional<std::size_t> best_part;
        pettitt_split best;
        for (std::size_t part = 0; part < stretches_of_time.size(); ++part) {
            const auto [first, last] = stretches_of_time[part];
            if (last - first < 2 * months) {
                continue;
            }
            const std::vector<double> values(levels.begin() + static_cast<std::ptrdiff_t>(first),
                                             levels.begin() + static_cast<std::ptrdiff_t>(last));
            pettitt_split split = pettitt_test(values);
            // The test saw a copy that starts at 0, so its split is turned back into an index of
            // the whole series. It leaves at least one value on each side, so neither median below
            // is of an empty range.
            split.first_after += first;
            const std::size_t at = split.first_after;
            const double size = std::fabs(weighted_median(levels, series.weights, at, last) -
                                          weighted_median(levels, series.weights, first, at));
            // The levels are logarithms, so the step is a ratio: log1p(0.05) is about 0.049, met
            // by a rise of 5 % or a fall of about 4.8 %.
            if (split.p_value < consumption_changes::largest_p_value && at - first >= months && last - at >= months &&
                stretches_between(first, at) >= consumption_changes::stretches_on_each_side &&
                stretches_between(at, last) >= consumption_changes::stretches_on_each_side &&
                size >= std::log1p(consumption_changes::smallest_change) &&
                (!best_part || split.p_value < best.p_value)) {
                best_part = part;
                best = split;
            }
        }
        if (!best_part) {
            break;
        }
        const auto [first, last] = stretches_of_time[*best_part];
        // The earlier side takes the old slot and the later one goes to the end, so neither this
        // list nor the splits are in order of time until the sort below.
        stretches_of_time[*best_part] = {first, best.first_after};
        stretches_of_time.emplace_back(best.first_after, last);
        splits.push_back(best.first_after);
    }
    std::sort(splits.begin(), splits.end());
    return splits;
}


pettitt_split pettitt_test(const std::vector<double>& values)
{
    const std::size_t count = values.size();
    pettitt_split split;
    if (count < 2) {
        return split;
    }
    // U(t), the sum over i <= t < j of sign(x_i - x_j), is 2 R(t) - t (n + 1),
    // R(t) the sum of the first t values' ranks (ties sharing their mean
    // rank): worked out from one sort, so a log of many months costs little.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t one, std::size_t other) { return values[one] < values[other]; });
    std::vector<double> ranks(count);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        while (last < count && !(values[order[first]] < values[order[last]])) {
            ++last;
        }
        // Equal values at places 2 and 3 both get rank 2.5.
        const double shared = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2;
        for (std::size_t index = first; index < last; ++index) {
            ranks[order[index]] = shared;
        }
        first = last;
    }
    const auto size = static_cast<double>(count);
    double rank_sum = 0;
    // Below any statistic, so a series of equal values, whose statistic stays 0, still gets a
    // split at 1.
    double largest = -1;
    for (std::size_t index = 0; index + 1 < count; ++index) {
        rank_sum += ranks[index];
        const double statistic = std::fabs(2 * rank_sum - static_cast<double>(index + 1) * (size + 1));
        if (statistic > largest) {
            largest = statistic;
            split.first_after = index + 1;
        }
    }
    // Twelve low values and then twelve high ones give 2 * 78 - 12 * 25, so largest is 144 and the
    // p-value 2 * exp(-8.64), about 0.00035. The cap is needed because a largest of 0 would give
    // 2.
    split.p_value = std::min(1.0, 2 * std::exp(-6 * largest * largest / (size * size * size + size * size)));
    return split;
}
