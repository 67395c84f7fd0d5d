#pragma once

#include "record_format/exact_decimal.hpp"

// A sum of many doubles that keeps the low-order bits each addition loses
// (Neumaier's compensated summation), so a long file's totals do not drift.
class compensated_sum {
public:
    void add(double value);
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

// A sum of stored numbers that reads as what was typed: the exact decimal
// sum (513.18, not 513.1800000000001) while every number and the sum fit
// an exact decimal, and a compensated sum of doubles past that.
class decimal_sum {
public:
    // Here, since the report adds every number of every line: a number of
    // the sum's scale or less adds in a multiplication and an addition.
    void add(double value, const exact_decimal& exact)
    {
        std::int64_t units = 0;
        std::int64_t sum = 0;
        if (exact_.held && exact.held && exact.scale <= exact_.scale &&
            exact_decimal_detail::units_at_scale(exact, exact_.scale, units) &&
            !__builtin_add_overflow(exact_.units, units, &sum)) {
            exact_.units = sum;
            return;
        }
        add_otherwise(value, exact);
    }
    void add(const decimal_sum& other) { add(other.value(), other.exact_); }
    // The sum less one of the numbers it added.
    decimal_sum without(double value, const exact_decimal& exact) const;
    // The double nearest the sum.
    double value() const;
    // The sum itself, held while it is exact.
    const exact_decimal& exact() const { return exact_; }

private:
    void add_otherwise(double value, const exact_decimal& exact);

    exact_decimal exact_ = exact_decimal::zero();
    compensated_sum inexact_;
};
