#include "figure_spread.hpp"

#include "usual_values.hpp"

#include <algorithm>
#include <limits>

double middle_half_spread(std::vector<double> figures)
{
    if (figures.empty()) {
        return 0;
    }
    std::sort(figures.begin(), figures.end());
    const std::size_t count = figures.size();
    const double median = median_of_ordered(figures.data(), count);
    if (!(median > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    // The quartiles as the medians of the lower and the upper half.
    const double lower = median_of_ordered(figures.data(), (count + 1) / 2);
    const double upper = median_of_ordered(figures.data() + count / 2, count - count / 2);
    return (upper - lower) / median;
}
