#pragma once

#include "record_format/exact_decimal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

// A figure beyond what a double holds (a distance of a few billionths of a
// kilometre, say) is no figure.
inline std::optional<double> finite_figure(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// `factor` × `numerator` / `denominator`: the double nearest the exact
// quotient of the stored decimals where they are held, else the quotient
// of the doubles; no figure when it is not finite.
inline std::optional<double> figure_quotient(double numerator, const exact_decimal& exact_numerator,
                                             double denominator, const exact_decimal& exact_denominator,
                                             std::int64_t factor = 1)
{
    if (const std::optional<double> exact = exact_quotient(exact_numerator, exact_denominator, factor)) {
        return finite_figure(*exact);
    }
    return finite_figure(static_cast<double>(factor) * numerator / denominator);
}

// Widens the range from `lowest` to `highest` to take in `figure`, when
// there is one.
inline void widen_range(std::optional<double>& lowest, std::optional<double>& highest, std::optional<double> figure)
{
    if (figure) {
        if (!lowest || *figure < *lowest) {
            lowest = figure;
        }
        if (!highest || *figure > *highest) {
            highest = figure;
        }
    }
}
