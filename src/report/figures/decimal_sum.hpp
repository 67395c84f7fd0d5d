#pragma once

#include "exact_decimal.hpp"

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
    void add(double value, const exact_decimal& exact);
    void add(const decimal_sum& other) { add(other.value(), other.exact_); }
    // The double nearest the sum.
    double value() const;
    // The sum itself, held while it is exact.
    const exact_decimal& exact() const { return exact_; }

private:
    exact_decimal exact_ = exact_decimal::zero();
    compensated_sum inexact_;
};
