#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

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
// More litres per 100 km than any road vehicle burns (a laden truck burns
// some 35): a log whose every stretch burns more holds readings a thousand
// times too small, typed with a point for thousands.
constexpr double beyond_any_vehicle = 150;
constexpr double near_below = 0.8;
constexpr double near_above = 1.2;
// A stretch over 1.3 times the usual distance is longer than usual, over
// 1.6 times far longer: two tanks' worth reads near 2. Under 0.75 of the
// usual figure over a far longer stretch is one fill's fuel over two, where
// the car type's everyday noise does not reach so low: it reaches about
// twice the spread of its figures over the whole log below the usual
// (figures a quarter either way, with a seasonal swing, span about a
// quarter and read down to 0.7 of a usual nearby).
constexpr double longer = 1.3;
constexpr double far_longer = 1.6;
constexpr double low_over_a_long_stretch = 0.75;
constexpr double noise_reach_in_spreads = 2;
inline double low_over_a_long_stretch_for(double noise_spread)
{
    return std::fmin(low_over_a_long_stretch, 1 - noise_reach_in_spreads * noise_spread);
}
// The everyday noise is measured on at most this many stretches spaced
// evenly over the log: enough to span its seasons.
constexpr std::size_t figures_to_measure_noise = 256;
// A stretch under half the usual distance is short: a fill that takes more
// than twice the usual over it was not the first after a full tank.
constexpr double short_stretch = 0.5;
// A stretch longer than three tanks can drive at the usual figure (the
// largest fill the car type took, burnt at its usual figure) is no missed
// fill but a reading typed wrong: a digit too many makes it ten.
constexpr double most_tanks_in_a_stretch = 3;
// Under half or over twice the usual is far off: no pump's price moves so,
// and a figure typed right never reads so after a field mended (a field
// off by a power of ten is off tenfold).
constexpr double far_off_below = 0.5;
constexpr double far_off_above = 2.0;

// A car type's figures are too irregular for a slip to stand out when the
// middle half of its first few dozen spans more than half their median: a
// log's everyday noise spans about a quarter, a log of fixed amounts bought
// at any distance (never filled to full) more than one.
constexpr std::size_t figures_to_measure_spread = 32;
constexpr double widest_judged_spread = 0.5;
// Its prices likewise, by how each compares with the one before: a log's
// prices drift by a few per cent between purchases and now and then jump by
// a tenth or a quarter, however far they move over the years, while prices
// typed at random (or costs of other things in the cost's place) differ from
// the one before by more than half, where no price stands out as far off.
constexpr std::size_t prices_to_measure_spread = 32;
// Fewer purchases say too little of what is usual to judge a figure or a
// price by: only readings out of order, a last reading whose stretch no
// tank drives and lines typed twice are named.
constexpr std::size_t fewest_purchases_judged = 12;

// Two stretches in a row off the usual the other way round, each by half
// of 2.5 times the car type's spread (of a fifth at least) and one against
// the other by twice that, while usual together: everyday noise seldom
// does that, a reading typed in the wrong place does.
constexpr double uneven_pair_spreads = 2.5;
constexpr double least_uneven = 0.2;

// A price within 15 % of 1 per litre hardly changes when litres and cost
// are swapped, nor does the figure: such a swap cannot be told.
constexpr double untellable_swap = 1.15;

inline bool within(double value, double usual, double below, double above)
{
    return value >= below * usual && value <= above * usual;
}

// A field typed off by a power of ten (a point lost or slipped, a digit too
// many or too few): the power, from 10^-3 to 10^3 but 10^0, at which
// `fits` holds of the field's value, the one nearest what is usual by
// `closeness` (the smaller the nearer); nothing when none fits.
template <typename Fits, typename Closeness>
std::optional<int> fitting_power_of_ten(Fits fits, Closeness closeness)
{
    std::optional<int> best;
    double best_closeness = 0;
    for (int power = -3; power <= 3; ++power) {
        if (power == 0 || !fits(power)) {
            continue;
        }
        const double each = closeness(power);
        if (!best || each < best_closeness) {
            best = power;
            best_closeness = each;
        }
    }
    return best;
}

// How far a value is from the usual, either way: 0 when it is the usual.
inline double distance_from_usual(double value, double usual)
{
    return std::fabs(std::log(value / usual));
}

}  // namespace slip_thresholds
