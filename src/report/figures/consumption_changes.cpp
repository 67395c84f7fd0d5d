#include "figures/consumption_changes.hpp"

#include <algorithm>
#include <cmath>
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
    month.litres += *figures.litres_per_100km * *figures.distance_km / 100;
    month.km += *figures.distance_km;
    ++month.stretches;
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
        if (months.empty() || months.back().first - months.front().first + 1 < months_needed) {
            continue;
        }
        monthly_series series;
        std::vector<calendar_date> firsts;
        for (const auto& [number, month] : months) {
            series.figures.push_back(std::log(month->litres / month->km));
            series.weights.push_back(month->km);
            series.stretches.push_back(month->stretches);
            series.angles.push_back(2 * pi * ((number % 12) + 0.5) / 12);
            firsts.push_back(month->first);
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
        car_changes car_found;
        car_found.car_index = car;
        for (std::size_t index = 0; index < splits.size(); ++index) {
            const std::size_t first = index == 0 ? 0 : splits[index - 1];
            const std::size_t last = index + 1 < splits.size() ? splits[index + 1] : levels.size();
            const double before = weighted_median(levels, series.weights, first, splits[index]);
            const double after = weighted_median(levels, series.weights, splits[index], last);
            car_found.changes.push_back({firsts[splits[index]], 100 * std::exp(before), 100 * std::exp(after)});
        }
        // The worst and the best two months running, on the fitted cycle.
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
        if (swing.share >= smallest_swing) {
            car_found.season = swing;
        }
        if (!car_found.changes.empty() || car_found.season) {
            found.push_back(std::move(car_found));
        }
    }
    return found;
}
