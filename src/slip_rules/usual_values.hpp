#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The median of `count` values (at least one) in order.
inline double median_of_ordered(const double* values, std::size_t count)
{
    const std::size_t middle = count / 2;
    return count % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The last few values (figures, distances or prices) of a car type's
// purchases that are not in question, and the usual one among them: their
// median, which a slip or two nearby cannot move far.
class usual_values {
public:
    static constexpr std::size_t kept = 8;
    // Fewer values than this say too little of what is usual.
    static constexpr std::size_t fewest = 4;

    void add(double value)
    {
        values_[static_cast<std::size_t>(added_ % kept)] = value;
        ++added_;
    }
    std::size_t size() const { return added_ < kept ? static_cast<std::size_t>(added_) : kept; }
    bool full() const { return added_ >= kept; }

    // Once `kept` values were added: the median of the last `kept`.
    // Before: the median of the values kept and of `ahead` (from the
    // purchases after the one judged) up to `kept` in all; none when there
    // are fewer than `fewest`.
    std::optional<double> median(const double* ahead, std::size_t ahead_count) const;
    // The median of the last `kept`, once `full`.
    double last_median() const;
    // The usual around one purchase, for judging it in full: the median of
    // the last values before it and of `ahead` (from the purchases after
    // it), half and half where there are enough of both, so a value that
    // moved for good is usual from where it moved.
    std::optional<double> around(const double* ahead, std::size_t ahead_count) const;
    // The median of the last three values added; none before three.
    std::optional<double> latest() const;

private:
    std::array<double, kept> values_{};
    std::uint64_t added_ = 0;
};
