#include "exact_decimal.hpp"

#include "double_precision_arithmetic.hpp"
#include "number_text_form.hpp"

#include <array>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int largest_scale = 18;
constexpr std::array<std::int64_t, largest_scale + 1> int_powers_of_ten{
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
constexpr std::array<double, 23> double_powers_of_ten{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Whole numbers up to 2^53 are exact doubles.
constexpr std::int64_t largest_exact_whole = std::int64_t{1} << 53;

bool fits_exactly(std::int64_t units)
{
    return units <= largest_exact_whole && units >= -largest_exact_whole;
}

// The number at a larger scale, the same value in smaller units.
exact_decimal at_scale(exact_decimal number, int scale)
{
    if (!number.held || scale > largest_scale) {
        return {};
    }
    std::int64_t units = 0;
    if (__builtin_mul_overflow(number.units, int_powers_of_ten[static_cast<std::size_t>(scale - number.scale)],
                               &units)) {
        return {};
    }
    return {units, scale, true};
}

// Both numbers at the larger of their scales.
bool to_common_scale(exact_decimal& one, exact_decimal& other)
{
    const int scale = one.scale > other.scale ? one.scale : other.scale;
    one = at_scale(one, scale);
    other = at_scale(other, scale);
    return one.held && other.held;
}

}  // namespace

exact_decimal exact_sum(exact_decimal one, exact_decimal other)
{
    if (!to_common_scale(one, other)) {
        return {};
    }
    std::int64_t units = 0;
    if (__builtin_add_overflow(one.units, other.units, &units)) {
        return {};
    }
    return {units, one.scale, true};
}

exact_decimal exact_difference(exact_decimal one, exact_decimal other)
{
    if (other.units == std::numeric_limits<std::int64_t>::min()) {
        return {};
    }
    other.units = -other.units;
    return exact_sum(one, other);
}

double nearest_double(const exact_decimal& number)
{
    if (fits_exactly(number.units)) {
        // Both operands are exact doubles: one division, rounded correctly.
        [[maybe_unused]] const double_precision_arithmetic exact_rounding;
        return static_cast<double>(number.units) / double_powers_of_ten[static_cast<std::size_t>(number.scale)];
    }
    return number_from_text(std::to_string(number.units) + "e-" + std::to_string(number.scale));
}

std::optional<double> exact_quotient(exact_decimal numerator, exact_decimal denominator, std::int64_t factor)
{
    if (!to_common_scale(numerator, denominator) || denominator.units == 0) {
        return std::nullopt;
    }
    // Of equal scale, the quotient is that of the whole numbers of units.
    std::int64_t scaled = 0;
    if (__builtin_mul_overflow(numerator.units, factor, &scaled) || !fits_exactly(scaled) ||
        !fits_exactly(denominator.units)) {
        return std::nullopt;
    }
    [[maybe_unused]] const double_precision_arithmetic exact_rounding;
    return static_cast<double>(scaled) / static_cast<double>(denominator.units);
}
