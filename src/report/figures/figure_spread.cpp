#include "figure_spread.hpp"

#include <algorithm>
#include <limits>

namespace {

// The median of `values[first, last)`, which are in order.
double median_of(const std::vector<double>& values, std::size_t first, std::size_t last)
{
    const std::size_t count = last - first;
    const std::size_t middle = first + count / 2;
    return count % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

double middle_half_spread(std::vector<double> figures)
{
    if (figures.empty()) {
        return 0;
    }
    std::sort(figures.begin(), figures.end());
    const std::size_t count = figures.size();
    const double median = median_of(figures, 0, count);
    if (!(median > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    // The quartiles as the medians of the lower and the upper half.
    const double lower = median_of(figures, 0, (count + 1) / 2);
    const double upper = median_of(figures, count / 2, count);
    return (upper - lower) / median;
}
