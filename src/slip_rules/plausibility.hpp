#pragma once

#include "record_format/record_line.hpp"

// Whether a well-formed record is a purchase at all: no negative value, none
// too large to be real, some fuel. The report counts only such purchases,
// and the recorder judges a purchase just stored only against them.
namespace plausibility {

// No real purchase comes near it; versions of the recorder that stored
// failed input wrote the largest double, 1.79769e+308.
constexpr double implausibly_large = 1e300;

}  // namespace plausibility

inline bool is_plausible(const stored_purchase& purchase)
{
    using plausibility::implausibly_large;
    return purchase.odometer >= 0 && purchase.odometer < implausibly_large &&
           (purchase.fuel_quantity > 0 || !purchase.fuel_known) &&
           purchase.fuel_quantity < implausibly_large && purchase.total_cost >= 0 &&
           purchase.total_cost < implausibly_large;
}
