#include "figures/yearly_cycle.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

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

}  // namespace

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
        const double pair = (cycle.at(angle_of_year(month - 0.5)) + cycle.at(angle_of_year(month % 12 + 0.5))) / 2;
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
