#pragma once

#include <vector>

// How widely a car type's figures spread: the middle half of them (from
// the lower quartile to the upper) as a share of their median, the
// clearest slips set aside first, so a few slips among them move it
// little. Infinite where the median is not above zero.
double middle_half_spread(std::vector<double> figures);
