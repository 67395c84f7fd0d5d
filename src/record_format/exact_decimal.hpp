#pragma once

#include <cstdint>
#include <optional>

// A decimal number held exactly as a whole number of units of 10^-scale:
// 55.20 is 5520 units at scale 2. The numbers people type and the recorder
// stores have a few digits, and sums and differences of them are decimals
// too, which a double cannot hold (55.2 + 0.1 is not 55.3 in doubles). What
// does not fit (more than 18 digits, a scale past 18) is not held, and its
// users fall back to doubles.
struct exact_decimal {
    std::int64_t units = 0;
    int scale = 0;
    bool held = false;

    static exact_decimal zero() { return {0, 0, true}; }
};

// The exact sum and difference, not held when either is not or the result
// does not fit.
exact_decimal exact_sum(exact_decimal one, exact_decimal other);
exact_decimal exact_difference(exact_decimal one, exact_decimal other);

// The double nearest the number.
double nearest_double(const exact_decimal& number);

// The double nearest `factor` × `numerator` / `denominator`, computed
// exactly; nothing when either is not held, the denominator is zero or the
// operands grow past what one IEEE division rounds correctly.
std::optional<double> exact_quotient(exact_decimal numerator, exact_decimal denominator, std::int64_t factor = 1);
