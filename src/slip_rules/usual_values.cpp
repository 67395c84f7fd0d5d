/*
 * Takes medians from a ring in which the value added as number n, from 0, sits in slot n % kept.
 * Slot order does not matter to a median, so a full ring is handed over as it is; only latest and
 * around have to find the newest values by counting back from added_.
 */
#include "slip_rules/usual_values.hpp"

#include <algorithm>

namespace {

void order(double& one, double& other)
{
    // Held apart because the next line still needs the old value of `one`.
    const double smaller = std::min(one, other);
    other = std::max(one, other);
    one = smaller;
}

// The median of eight values through a fixed network of comparisons on
// values held in registers, without branches.
double median_of_eight(const std::array<double, 8>& values)
{
    double v0 = values[0], v1 = values[1], v2 = values[2], v3 = values[3];
    double v4 = values[4], v5 = values[5], v6 = values[6], v7 = values[7];
    order(v0, v2), order(v1, v3), order(v4, v6), order(v5, v7);
    order(v0, v4), order(v1, v5), order(v2, v6), order(v3, v7);
    order(v0, v1), order(v2, v3), order(v4, v5), order(v6, v7);
    order(v2, v4), order(v3, v5);
    order(v1, v4), order(v3, v6);
    order(v1, v2), order(v3, v4), order(v5, v6);
    // Once ordered, the fourth and fifth of the eight are the middle pair.
    return (v3 + v4) / 2;
}

}  // namespace

double usual_values::last_median() const
{
    static_assert(kept == 8, "the network orders eight values");
    return median_of_eight(values_);
}

std::optional<double> usual_values::median(const double* ahead, std::size_t ahead_count) const
{
    if (full()) {
        return last_median();
    }
    std::array<double, kept> values{};
    std::size_t count = size();
    // Until the ring is full nothing has wrapped, so the values lie in the first `count` slots.
    std::copy_n(values_.begin(), count, values.begin());
    for (std::size_t index = 0; index < ahead_count && count < kept; ++index) {
        values[count++] = ahead[index];
    }
    // Two values kept and one ahead make three, too few for a median.
    if (count < fewest) {
        return std::nullopt;
    }
    // Only the filled part is sorted: the zeros behind it would pull the median down.
    std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    return median_of_ordered(values.data(), count);
}

std::optional<double> usual_values::latest() const
{
    if (added_ < 3) {
        return std::nullopt;
    }
    std::array<double, 3> values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
        // After 10 values were added, this reads numbers 9, 8 and 7 from slots 1, 0 and 7.
        values[index] = values_[static_cast<std::size_t>((added_ - 1 - index) % kept)];
    }
    std::sort(values.begin(), values.end());
    return values[1];
}

std::optional<double> usual_values::around(const double* ahead, std::size_t ahead_count) const
{
    if (!full()) {
        return median(ahead, ahead_count);
    }
    std::array<double, kept> values{};
    // With 3 values ahead, 5 come from the ring; with 4 or more, 4 from each side.
    const std::size_t from_ahead = std::min(ahead_count, kept / 2);
    std::copy_n(ahead, from_ahead, values.begin());
    // The last values added, newest first, make up the rest.
    for (std::size_t index = from_ahead; index < kept; ++index) {
        // Cannot go below zero: a full ring means at least 8 were added, and this steps back 7 at
        // most.
        const std::uint64_t back = added_ - 1 - (index - from_ahead);
        values[index] = values_[static_cast<std::size_t>(back % kept)];
    }
    return median_of_eight(values);
}
