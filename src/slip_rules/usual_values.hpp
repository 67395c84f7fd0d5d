#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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
        values_[added_ % kept] = value;
        ++added_;
        median_known_ = false;
    }
    std::size_t size() const { return added_ < kept ? static_cast<std::size_t>(added_) : kept; }
    bool full() const { return added_ >= kept; }

    // The median of the values kept and, while fewer than `kept` are,
    // of `ahead` (from the purchases after the one judged) up to `kept` in
    // all; none when there are fewer than `fewest`.
    std::optional<double> median(const double* ahead, std::size_t ahead_count) const;
    // The median of the values kept, once they are all kept; worked out
    // once for each value added.
    double full_median() const;

private:
    std::array<double, kept> values_{};
    std::uint64_t added_ = 0;
    mutable double median_ = 0;
    mutable bool median_known_ = false;
};
