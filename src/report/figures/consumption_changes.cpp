#include "figures/consumption_changes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace {

constexpr double pi = 3.14159265358979323846;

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

// Solves the square system `matrix` * x = `right` (Gaussian elimination
// with partial pivoting); none where it is singular.
std::optional<std::vector<double>> solved(std::vector<std::vector<double>> matrix, std::vector<double> right)
{
    const std::size_t size = right.size();
    for (std::size_t column = 0; column < size; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < size; ++row) {
            if (std::fabs(matrix[row][column]) > std::fabs(matrix[pivot][column])) {
                pivot = row;
            }
        }
        if (std::fabs(matrix[pivot][column]) < 1e-12) {
            return std::nullopt;
        }
        std::swap(matrix[pivot], matrix[column]);
        std::swap(right[pivot], right[column]);
        for (std::size_t row = column + 1; row < size; ++row) {
            const double factor = matrix[row][column] / matrix[column][column];
            for (std::size_t each = column; each < size; ++each) {
                matrix[row][each] -= factor * matrix[column][each];
            }
            right[row] -= factor * right[column];
        }
    }
    std::vector<double> solution(size);
    for (std::size_t row = size; row-- > 0;) {
        double sum = right[row];
        for (std::size_t each = row + 1; each < size; ++each) {
            sum -= matrix[row][each] * solution[each];
        }
        solution[row] = sum / matrix[row][row];
    }
    return solution;
}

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
        if (below >= total / 2) {
            return values[index];
        }
    }
    return values[order.back()];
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

// The yearly cycle fitted to the figures, each stretch of time between
// `splits` (indices of the first month after a change) with a level of its
// own, by weighted least squares; a few rounds give a month far off the
// fit (a slip that got through, a month of one short stretch) less weight.
yearly_cycle fitted_cycle(const monthly_series& series, const std::vector<std::size_t>& splits)
{
    const std::size_t levels = splits.size() + 1;
    const std::size_t unknowns = levels + 2;
    const std::size_t count = series.figures.size();
    std::vector<std::size_t> level_of(count);
    for (std::size_t index = 0, level = 0; index < count; ++index) {
        while (level < splits.size() && index >= splits[level]) {
            ++level;
        }
        level_of[index] = level;
    }
    std::vector<double> robust(count, 1.0);
    yearly_cycle cycle;
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::vector<double>> matrix(unknowns, std::vector<double>(unknowns, 0));
        std::vector<double> right(unknowns, 0);
        for (std::size_t index = 0; index < count; ++index) {
            std::vector<double> row(unknowns, 0);
            row[level_of[index]] = 1;
            row[levels] = std::cos(series.angles[index]);
            row[levels + 1] = std::sin(series.angles[index]);
            const double weight = series.weights[index] * robust[index];
            for (std::size_t one = 0; one < unknowns; ++one) {
                for (std::size_t other = 0; other < unknowns; ++other) {
                    matrix[one][other] += weight * row[one] * row[other];
                }
                right[one] += weight * row[one] * series.figures[index];
            }
        }
        const std::optional<std::vector<double>> solution = solved(matrix, right);
        if (!solution) {
            return cycle;
        }
        cycle = {(*solution)[levels], (*solution)[levels + 1]};
        // Huber's weights, at 1.5 times the residuals' robust spread.
        std::vector<double> residuals(count);
        std::vector<double> sizes(count);
        for (std::size_t index = 0; index < count; ++index) {
            residuals[index] =
                series.figures[index] - (*solution)[level_of[index]] - cycle.at(series.angles[index]);
            sizes[index] = std::fabs(residuals[index]);
        }
        std::vector<double> sorted = sizes;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count / 2), sorted.end());
        const double spread = 1.4826 * sorted[count / 2];
        for (std::size_t index = 0; index < count; ++index) {
            const double limit = 1.5 * spread;
            robust[index] = spread <= 0 || sizes[index] <= limit ? 1.0 : limit / sizes[index];
        }
    }
    return cycle;
}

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
            split.first_after += first;
            const std::size_t at = split.first_after;
            const double size = std::fabs(weighted_median(levels, series.weights, at, last) -
                                          weighted_median(levels, series.weights, first, at));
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
        stretches_of_time[*best_part] = {first, best.first_after};
        stretches_of_time.emplace_back(best.first_after, last);
        splits.push_back(best.first_after);
    }
    std::sort(splits.begin(), splits.end());
    return splits;
}


// A car type's figures by a few days of each month, in order of time: as
// the months' series (each its own stretches), with the day its first
// purchase was made and the month (by its index among the months with
// figures) it lies in.
struct days_series {
    monthly_series points;
    std::vector<calendar_date> firsts;
    std::vector<std::size_t> month;
};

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
            days.points.angles.push_back(2 * pi * ((number % 12) + (part.first_day - 0.5) / 31) / 12);
            days.firsts.push_back(first);
            days.month.push_back(index);
        }
    }
    return days;
}

// How far `series` lies from a level for each stretch of time between
// `splits` and the yearly cycle, fitted together by least squares weighted
// by distance: the weighted sum of squares left.
double misfit(const monthly_series& series, const std::vector<std::size_t>& splits)
{
    const std::size_t levels = splits.size() + 1;
    const std::size_t unknowns = levels + 2;
    const std::size_t count = series.figures.size();
    std::vector<std::vector<double>> matrix(unknowns, std::vector<double>(unknowns, 0));
    std::vector<double> right(unknowns, 0);
    std::vector<std::size_t> level_of(count);
    std::vector<double> row(unknowns, 0);
    for (std::size_t index = 0, level = 0; index < count; ++index) {
        while (level < splits.size() && index >= splits[level]) {
            ++level;
        }
        level_of[index] = level;
        std::fill(row.begin(), row.end(), 0);
        row[level] = 1;
        row[levels] = std::cos(series.angles[index]);
        row[levels + 1] = std::sin(series.angles[index]);
        for (std::size_t one = 0; one < unknowns; ++one) {
            for (std::size_t other = 0; other < unknowns; ++other) {
                matrix[one][other] += series.weights[index] * row[one] * row[other];
            }
            right[one] += series.weights[index] * row[one] * series.figures[index];
        }
    }
    const std::optional<std::vector<double>> solution = solved(matrix, right);
    if (!solution) {
        return std::numeric_limits<double>::infinity();
    }
    double sum = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const double fitted = (*solution)[level_of[index]] + (*solution)[levels] * std::cos(series.angles[index]) +
                              (*solution)[levels + 1] * std::sin(series.angles[index]);
        sum += series.weights[index] * (series.figures[index] - fitted) * (series.figures[index] - fitted);
    }
    return sum;
}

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

// The worst and the best two months running on the fitted cycle, where
// each of the four holds figures of two years or more and the swing is 5 %
// or more.
std::optional<seasonal_swing> season_of(
    const std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>& months,
    const yearly_cycle& cycle)
{
    std::array<std::vector<std::int32_t>, 12> years{};
    for (const auto& [number, month] : months) {
        std::vector<std::int32_t>& of_month = years[static_cast<std::size_t>(number % 12)];
        if (std::find(of_month.begin(), of_month.end(), number / 12) == of_month.end()) {
            of_month.push_back(number / 12);
        }
    }
    double worst = -1e9;
    double best = 1e9;
    seasonal_swing swing;
    for (int month = 1; month <= 12; ++month) {
        const double pair = (cycle.at(2 * pi * (month - 0.5) / 12) + cycle.at(2 * pi * (month % 12 + 0.5) / 12)) / 2;
        if (pair > worst) {
            worst = pair;
            swing.worst_month = month;
        }
        if (pair < best) {
            best = pair;
            swing.best_month = month;
        }
    }
    swing.share = std::expm1(worst - best);
    const auto known = [&years](int month) {
        return years[static_cast<std::size_t>(month - 1)].size() >= 2 && years[static_cast<std::size_t>(month % 12)].size() >= 2;
    };
    if (swing.share < consumption_changes::smallest_swing || !known(swing.worst_month) || !known(swing.best_month)) {
        return std::nullopt;
    }
    return swing;
}

}  // namespace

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
        const double shared = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2;
        for (std::size_t index = first; index < last; ++index) {
            ranks[order[index]] = shared;
        }
        first = last;
    }
    const auto size = static_cast<double>(count);
    double rank_sum = 0;
    double largest = -1;
    for (std::size_t index = 0; index + 1 < count; ++index) {
        rank_sum += ranks[index];
        const double statistic = std::fabs(2 * rank_sum - static_cast<double>(index + 1) * (size + 1));
        if (statistic > largest) {
            largest = statistic;
            split.first_after = index + 1;
        }
    }
    split.p_value = std::min(1.0, 2 * std::exp(-6 * largest * largest / (size * size * size + size * size)));
    return split;
}

void consumption_changes::add(const calendar_date& date, const purchase_figures& figures)
{
    if (!figures.in_consumption || !figures.distance_km || !figures.litres_per_100km || !(*figures.distance_km > 0) ||
        !(*figures.litres_per_100km > 0) || !std::isfinite(*figures.litres_per_100km)) {
        return;
    }
    if (cars_.size() <= figures.car_index) {
        cars_.resize(figures.car_index + 1);
    }
    month_sums& month = cars_[figures.car_index][date.year * 12 + date.month - 1];
    if (month.stretches == 0 || date.key() < month.first.key()) {
        month.first = date;
    }
    const double litres = *figures.litres_per_100km * *figures.distance_km / 100;
    month.litres += litres;
    month.km += *figures.distance_km;
    ++month.stretches;
    days_sums& part = month.parts[std::min(month_parts - 1, static_cast<std::size_t>(date.day - 1) / days_in_a_month_part)];
    part.litres += litres;
    part.km += *figures.distance_km;
    if (part.first_day == 0 || date.day < part.first_day) {
        part.first_day = date.day;
    }
}

consumption_changes::month_sums& consumption_changes::car_months::operator[](std::int32_t number)
{
    if (window.empty()) {
        first_number = number;
    }
    const std::int32_t last_number = first_number + static_cast<std::int32_t>(window.size());
    const std::int32_t lowest = std::min(number, first_number);
    const std::int32_t highest = std::max(number + 1, last_number);
    if (highest - lowest > widest_window) {
        return far[number];
    }
    if (number < first_number) {
        window.insert(window.begin(), static_cast<std::size_t>(first_number - number), month_sums());
        first_number = number;
    } else if (number >= last_number) {
        window.resize(static_cast<std::size_t>(number - first_number) + 1);
    }
    return window[static_cast<std::size_t>(number - first_number)];
}

std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>
consumption_changes::car_months::in_order() const
{
    std::vector<std::pair<std::int32_t, const month_sums*>> months;
    for (std::size_t index = 0; index < window.size(); ++index) {
        if (window[index].stretches > 0) {
            months.emplace_back(first_number + static_cast<std::int32_t>(index), &window[index]);
        }
    }
    for (const auto& [number, month] : far) {
        months.emplace_back(number, &month);
    }
    std::sort(months.begin(), months.end(), [](const auto& one, const auto& other) { return one.first < other.first; });
    return months;
}

std::vector<car_changes> consumption_changes::find() const
{
    std::vector<car_changes> found;
    for (std::size_t car = 0; car < cars_.size(); ++car) {
        const std::vector<std::pair<std::int32_t, const month_sums*>> months = cars_[car].in_order();
        if (months.empty()) {
            continue;
        }
        car_changes car_found;
        car_found.car_index = car;
        car_found.months_of_figures = months.back().first - months.front().first + 1;
        if (car_found.months_of_figures < months_needed) {
            found.push_back(std::move(car_found));
            continue;
        }
        monthly_series series;
        for (const auto& [number, month] : months) {
            series.figures.push_back(std::log(month->litres / month->km));
            series.weights.push_back(month->km);
            series.stretches.push_back(month->stretches);
            series.angles.push_back(2 * pi * ((number % 12) + 0.5) / 12);
        }
        // The cycle fitted with one level first, then again with a level
        // for each stretch of time the changes found bound, so a change
        // does not pass for part of the season.
        std::vector<std::size_t> splits;
        std::vector<double> levels(series.figures.size());
        yearly_cycle cycle;
        for (int round = 0; round < 2; ++round) {
            cycle = fitted_cycle(series, splits);
            for (std::size_t index = 0; index < levels.size(); ++index) {
                levels[index] = series.figures[index] - cycle.at(series.angles[index]);
            }
            splits = changes_in(levels, series);
        }
        // Dated and sized by the purchases around each change, a few days
        // of a month at a time.
        const days_series days = days_of(months);
        std::vector<double> day_levels;
        const std::vector<std::size_t> at = dated_splits(days, splits, day_levels, cycle);
        for (std::size_t index = 0; index < at.size(); ++index) {
            const std::size_t first = index == 0 ? 0 : at[index - 1];
            const std::size_t last = index + 1 < at.size() ? at[index + 1] : day_levels.size();
            const double before = weighted_mean(day_levels, days.points.weights, first, at[index]);
            const double after = weighted_mean(day_levels, days.points.weights, at[index], last);
            car_found.changes.push_back({days.firsts[at[index]], 100 * std::exp(before), 100 * std::exp(after)});
        }
        car_found.season = season_of(months, cycle);
        found.push_back(std::move(car_found));
    }
    return found;
}
