/*
 * Finds the median of the values kept, filled up with values from ahead while there is room, or
 * none when there are too few.
 */
#include "usual_values.hpp"

std::optional<double> usual_values::median(const double* ahead, std::size_t ahead_count) const
{
    std::array<double, kept> values{};
    std::size_t count = size();
    std::copy_n(values_.begin(), count, values.begin());
    for (std::size_t index = 0; index < ahead_count && count < kept; ++index) {
        values[count++] = ahead[index];
    }
    if (count < fewest) {
        return std::nullopt;
    }
    // Given enough values, 3, 9, 5 gives 5, and 3, 9, 5, 7 gives (5 + 7) / 2 = 6.
    std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}
