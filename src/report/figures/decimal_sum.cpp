/*
 * Takes the additions the header's quick path cannot: in exact decimals while the sum still fits
 * one, then in compensated doubles that start from it.
 */
#include "figures/decimal_sum.hpp"

#include <cmath>

void compensated_sum::add(double value)
{
    const double sum = sum_ + value;
    // The lost digits are those of the smaller operand: 1e16 + 1 rounds to 1e16, and the 1 goes
    // here.
    compensation_ += std::fabs(sum_) >= std::fabs(value) ? (sum_ - sum) + value : (value - sum) + sum_;
    sum_ = sum;
}

void decimal_sum::add_otherwise(double value, const exact_decimal& exact)
{
    if (exact_.held) {
        const exact_decimal sum = exact_sum(exact_, exact);
        if (sum.held) {
            exact_ = sum;
            return;
        }
        // From here on in doubles, starting from the exact sum so far.
        inexact_.add(nearest_double(exact_));
        exact_ = {};
    }
    inexact_.add(value);
}

double decimal_sum::value() const
{
    return nearest_double_or(exact_, inexact_.value());
}

decimal_sum decimal_sum::without(double value, const exact_decimal& exact) const
{
    decimal_sum rest = *this;
    rest.add(-value, negated(exact));
    return rest;
}
