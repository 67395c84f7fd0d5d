#pragma once

// How far from a car type's usual a purchase must be before it looks like a
// slip of a log kept by hand: the report judges a whole log by these, and
// the recorder tells a purchase that crosses them as soon as it is stored.
namespace slip_thresholds {

// A figure under 0.6 of the usual is too little fuel for the distance (a
// top-up of half a tank reads near 0.5), while a log's everyday noise of a
// quarter either way stays well above it; over 1.4 is too much, as the
// fill after a top-up reads. Within a fifth of the usual is usual.
constexpr double far_below = 0.6;
constexpr double far_above = 1.4;
constexpr double near_below = 0.8;
constexpr double near_above = 1.2;
// A stretch over 1.6 times the usual distance (two tanks' worth reads
// near 2).
constexpr double far_longer = 1.6;
// A price under half or over twice the usual: no pump's price moves so.
constexpr double price_below = 0.5;
constexpr double price_above = 2.0;

inline bool within(double value, double usual, double below, double above)
{
    return value >= below * usual && value <= above * usual;
}

}  // namespace slip_thresholds
