#include "figures/figure_spread.hpp"

#include "slip_rules/slip_thresholds.hpp"
#include "slip_rules/usual_values.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

double middle_half_spread(std::vector<double> figures)
{
    if (figures.empty()) {
        return 0;
    }
    // A stretch of next to no distance makes an endless figure, a price of
    // nothing a step of none: they tell no spread, and would leave none to
    // measure if they were all there is.
    figures.erase(std::remove_if(figures.begin(), figures.end(), [](double figure) { return !std::isfinite(figure); }),
                  figures.end());
    if (figures.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    std::sort(figures.begin(), figures.end());
    std::size_t count = figures.size();
    const double median = median_of_ordered(figures.data(), count);
    if (!(median > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    // The clearest slips set aside, one in eight at most (and one at
    // least): those furthest off, beyond half or twice the median. A log
    // of fixed amounts has far more of them, and keeps its spread.
    auto first = figures.begin();
    auto last = figures.end();
    for (std::size_t aside = std::max<std::size_t>(1, count / 8); aside > 0 && last - first > 1; --aside) {
        const double low = median / *first;
        const double high = *(last - 1) / median;
        if (std::max(low, high) <= slip_thresholds::far_off_above) {
            break;
        }
        if (low > high) {
            ++first;
        } else {
            --last;
        }
    }
    figures = std::vector<double>(first, last);
    count = figures.size();
    // The quartiles as the medians of the lower and the upper half.
    const double lower = median_of_ordered(figures.data(), (count + 1) / 2);
    const double upper = median_of_ordered(figures.data() + count / 2, count - count / 2);
    return (upper - lower) / median;
}
