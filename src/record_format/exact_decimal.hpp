#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

// A decimal number held exactly as a whole number of units of 10^-scale:
// 55.20 is 5520 units at scale 2. The numbers people type and the recorder
// stores have a few digits, and sums and differences of them are decimals
// too, which a double cannot hold (55.2 + 0.1 is not 55.3 in doubles). What
// does not fit (more than 18 digits, a scale past 18) is not held, and its
// users fall back to doubles.
struct exact_decimal {
    std::int64_t units = 0;
    std::int32_t scale = 0;
    std::int32_t held = 0;  // a whole word, so the number copies as two words

    static constexpr int largest_scale = 18;
    static exact_decimal zero() { return {0, 0, true}; }
};

namespace exact_decimal_detail {

constexpr std::array<std::int64_t, exact_decimal::largest_scale + 1> powers_of_ten{
    1,
    10,
    100,
    1000,
    10000,
    100000,
    1000000,
    10000000,
    100000000,
    1000000000,
    10000000000,
    100000000000,
    1000000000000,
    10000000000000,
    100000000000000,
    1000000000000000,
    10000000000000000,
    100000000000000000,
    1000000000000000000};

// `number`'s units at `scale`, at least its own; false when they do not fit.
inline bool units_at_scale(const exact_decimal& number, int scale, std::int64_t& units)
{
    return !__builtin_mul_overflow(number.units, powers_of_ten[static_cast<std::size_t>(scale - number.scale)],
                                   &units);
}

}  // namespace exact_decimal_detail

// The exact sum, not held when either is not or the result does not fit.
// Here, since the report adds every number of every line.
inline exact_decimal exact_sum(const exact_decimal& one, const exact_decimal& other)
{
    const int scale = one.scale > other.scale ? one.scale : other.scale;
    std::int64_t one_units = 0;
    std::int64_t other_units = 0;
    std::int64_t sum = 0;
    if (!one.held || !other.held || !exact_decimal_detail::units_at_scale(one, scale, one_units) ||
        !exact_decimal_detail::units_at_scale(other, scale, other_units) ||
        __builtin_add_overflow(one_units, other_units, &sum)) {
        return {};
    }
    return {sum, scale, true};
}

// The number times 10^`power`: a point moved, exactly; not held when it
// is not or the result does not fit.
inline exact_decimal scaled_by_power_of_ten(const exact_decimal& number, int power)
{
    if (!number.held) {
        return {};
    }
    if (power <= 0) {
        const int scale = number.scale - power;
        return scale <= exact_decimal::largest_scale ? exact_decimal{number.units, scale, true} : exact_decimal{};
    }
    const int whole = power > number.scale ? power - number.scale : 0;
    std::int64_t units = 0;
    if (whole > exact_decimal::largest_scale ||
        __builtin_mul_overflow(number.units, exact_decimal_detail::powers_of_ten[static_cast<std::size_t>(whole)],
                               &units)) {
        return {};
    }
    return {units, number.scale - (power - whole), true};
}

// The exact product, with trailing zeros dropped; not held when either is
// not or the result does not fit.
inline exact_decimal exact_product(const exact_decimal& one, const exact_decimal& other)
{
    std::int64_t units = 0;
    int scale = one.scale + other.scale;
    if (!one.held || !other.held || __builtin_mul_overflow(one.units, other.units, &units)) {
        return {};
    }
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return scale <= exact_decimal::largest_scale ? exact_decimal{units, scale, true} : exact_decimal{};
}

// The number with the other sign, not held where it does not fit.
inline exact_decimal negated(exact_decimal number)
{
    if (number.units == std::numeric_limits<std::int64_t>::min()) {
        return {};
    }
    number.units = -number.units;
    return number;
}

// The exact difference, likewise.
inline exact_decimal exact_difference(const exact_decimal& one, const exact_decimal& other)
{
    return exact_sum(one, negated(other));
}

namespace exact_decimal_detail {

constexpr std::array<double, exact_decimal::largest_scale + 1> double_powers_of_ten{
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
// Whole numbers up to 2^53 are exact doubles.
constexpr std::int64_t largest_exact_whole = std::int64_t{1} << 53;

inline bool fits_exactly(std::int64_t units)
{
    return units <= largest_exact_whole && units >= -largest_exact_whole;
}

double nearest_double_of_many_digits(const exact_decimal& number);

}  // namespace exact_decimal_detail

// The double nearest the number. Both operands of the division are exact
// doubles, so IEEE arithmetic rounds it correctly (the 32-bit builds do
// their arithmetic in SSE2, as the 64-bit ones do).
inline double nearest_double(const exact_decimal& number)
{
    using namespace exact_decimal_detail;
    return fits_exactly(number.units)
               ? static_cast<double>(number.units) / double_powers_of_ten[static_cast<std::size_t>(number.scale)]
               : nearest_double_of_many_digits(number);
}

// The double nearest the number where it is held, else `otherwise`.
inline double nearest_double_or(const exact_decimal& number, double otherwise)
{
    return number.held ? nearest_double(number) : otherwise;
}

// The double nearest `factor` × `numerator` / `denominator`, computed
// exactly; nothing when either is not held, the denominator is zero or the
// operands grow past what one IEEE division rounds correctly.
inline std::optional<double> exact_quotient(const exact_decimal& numerator, const exact_decimal& denominator,
                                            std::int64_t factor = 1)
{
    using namespace exact_decimal_detail;
    // Of equal scale, the quotient is that of the whole numbers of units.
    const int scale = numerator.scale > denominator.scale ? numerator.scale : denominator.scale;
    std::int64_t numerator_units = 0;
    std::int64_t denominator_units = 0;
    if (!numerator.held || !denominator.held || !units_at_scale(numerator, scale, numerator_units) ||
        !units_at_scale(denominator, scale, denominator_units) || denominator_units == 0 ||
        __builtin_mul_overflow(numerator_units, factor, &numerator_units) || !fits_exactly(numerator_units) ||
        !fits_exactly(denominator_units)) {
        return std::nullopt;
    }
    return static_cast<double>(numerator_units) / static_cast<double>(denominator_units);
}
