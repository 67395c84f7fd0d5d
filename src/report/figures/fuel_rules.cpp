#include "figures/fuel_rules.hpp"

#include "slip_rules/slip_thresholds.hpp"

using namespace slip_thresholds;

namespace {

// A top-up, and up to two more after it, before the fill making up.
constexpr std::size_t most_purchases_made_up_for = 3;

// The line of the fill that makes up for a stretch short of fuel, or 0: a
// fill far above the usual over its own stretch, the stretches together
// usual. A purchase not far below the usual was no full fill only if the
// fill right after it took more than twice the usual over a short stretch:
// a full tank has no room for that.
std::uint64_t made_up_for(const stretch_window& window, bool own_far_below)
{
    const double figure = *window.figure;
    double litres = window.carried_litres + window.purchase->fuel_quantity;
    double odometer = window.here.odometer;
    for (std::size_t index = 0; index < window.ahead_count && index < most_purchases_made_up_for; ++index) {
        const stored_purchase& next = window.ahead[index]->purchase;
        if (!(next.odometer > odometer)) {
            return 0;
        }
        const double next_distance = next.odometer - odometer;
        litres += next.fuel_quantity;
        if (100 * next.fuel_quantity > far_above * figure * next_distance) {
            if (!own_far_below) {
                if (!(100 * next.fuel_quantity > far_off_above * figure * next_distance)) {
                    return 0;
                }
                const std::optional<double> distance = usual_distance(window);
                if (index > 0 || !distance || !(next_distance < short_stretch * *distance)) {
                    return 0;
                }
            }
            const double together = 100 * litres / (next.odometer - window.anchor.odometer);
            return within(together, figure, near_below, near_above) ? window.ahead[index]->line_number : 0;
        }
        if (!own_far_below || !(100 * next.fuel_quantity < far_below * figure * next_distance)) {
            return 0;
        }
        odometer = next.odometer;
    }
    return 0;
}

// Far short of fuel, then a fill larger than any this car type took over a
// usual stretch, the two together usual: the tank was not filled to full.
bool short_then_larger_than_any(const stretch_window& window, double own_litres)
{
    if (window.ahead_count == 0 || !(window.largest_fill > 0)) {
        return false;
    }
    const stored_purchase& next = window.ahead[0]->purchase;
    return next.fuel_quantity > window.largest_fill && next.odometer > window.here.odometer &&
           within(own_litres + 100 * next.fuel_quantity, *window.figure * (next.odometer - window.anchor.odometer),
                  1 - window.pair_off, 1 + window.pair_off);
}

// Not made up for, a fill between seems not recorded where the fuel is
// under half the usual, or under 0.6 of it over a far longer stretch than
// usual; once the usual distance rests on enough stretches, also under 0.6
// over a longer stretch, or 0.75 over a far longer one (where the car
// type's noise does not reach so low): one fill's fuel over two stretches.
// Everyday noise reaches 0.6 at times, not half, and not over a stretch
// longer than the car type drives.
bool fill_not_recorded(const stretch_window& window, double own_litres, double usual_litres, bool own_far_below)
{
    if (own_litres < far_off_below * usual_litres) {
        return true;
    }
    const bool low_for_its_length = own_litres < window.low_over_a_long_stretch * usual_litres;
    if (!own_far_below && !low_for_its_length) {
        return false;
    }
    const std::optional<double> distance = usual_distance(window);
    const double length = distance ? window.own_distance / *distance : 0;
    const bool distances_known = window.distances->full();
    return (own_far_below && (length > far_longer || (distances_known && length > longer))) ||
           (distances_known && low_for_its_length && length > far_longer);
}

}  // namespace

fuel_verdict judge_fuel(const stretch_window& window)
{
    // Compared as products, so no division waits.
    const double own_litres = 100 * (window.litres_since_last + window.purchase->fuel_quantity);
    const double usual_litres = *window.figure * window.own_distance;
    if (!(own_litres < usual_litres)) {
        return {};
    }
    const bool own_far_below = own_litres < far_below * usual_litres;
    if (const std::uint64_t fill_line = made_up_for(window, own_far_below)) {
        return {fuel_verdict::kind::top_up, fill_line};
    }
    if (own_far_below && short_then_larger_than_any(window, own_litres)) {
        return {fuel_verdict::kind::top_up, window.ahead[0]->line_number};
    }
    if (fill_not_recorded(window, own_litres, usual_litres, own_far_below)) {
        return {fuel_verdict::kind::fill_not_recorded, 0};
    }
    return {};
}

std::optional<double> figure_far_from_the_few(const stretch_window& window)
{
    if (window.carried_any || !window.above || !(window.own_distance > 0) || !window.purchase->fuel_known) {
        return std::nullopt;
    }
    const std::optional<double> usual = usual_around(*window.figures, window.here.odometer, window, value_kind::figure);
    const double figure = 100 * window.purchase->fuel_quantity / window.own_distance;
    return usual && !within(figure, *usual, far_below, far_above) ? usual : std::nullopt;
}
