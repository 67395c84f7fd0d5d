#pragma once

#include "figures/yearly_cycle.hpp"

#include <cstddef>
#include <vector>

// Finding a car type's lasting changes in its monthly figures with the
// season taken out, by Pettitt's rank test (see consumption_changes.hpp).

// Pettitt's test on `values` in order of time: where the values before
// the split differ most, by rank, from those after (the index of the first
// value after it), and the test's approximate p-value.
struct pettitt_split {
    std::size_t first_after = 0;
    double p_value = 1;
};
pettitt_split pettitt_test(const std::vector<double>& values);

// The car's lasting changes in `levels` (figures with the season taken
// out): the indices of the first month after each, in order.
std::vector<std::size_t> changes_in(const std::vector<double>& levels, const monthly_series& series);
