/*
 * Works out what is usual around a purchase from those that follow it. values_ahead turns them
 * into figures, distances or prices, and the other functions take a median of these, alone or with
 * the values the car type has kept.
 */
#include "figures/stretch_window.hpp"

#include <utility>

std::size_t values_ahead(double odometer, const stretch_window& window, value_kind kind,
                         std::array<double, purchases_ahead>& values)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < window.ahead_count && index < values.size(); ++index) {
        const stored_purchase& next = window.ahead[index]->purchase;
        const double distance = next.odometer - odometer;
        // Moves on even where the fuel is unknown or the reading fell, so each distance runs from
        // the reading just before. From 1000, with 1500 of unknown fuel and then 2000 with 40
        // litres, the one figure is 100 * 40 / 500 = 8.
        odometer = next.odometer;
        if (!next.fuel_known) {
            continue;  // no figure, no price
        }
        if (kind == value_kind::price) {
            values[count++] = next.total_cost / next.fuel_quantity;
        } else if (distance > 0) {
            values[count++] = kind == value_kind::figure ? 100 * next.fuel_quantity / distance : distance;
        }
    }
    return count;
}

std::optional<double> usual_around(const usual_values& kept, double odometer, const stretch_window& window,
                                   value_kind kind)
{
    std::array<double, purchases_ahead> values{};
    const std::size_t count = values_ahead(odometer, window, kind, values);
    return kept.around(values.data(), count);
}

std::optional<double> usual_distance(const stretch_window& window)
{
    // Once enough distances are kept, the purchases ahead no longer sway the result.
    if (window.distances->full()) {
        return window.distances->last_median();
    }
    std::array<double, purchases_ahead> values{};
    const std::size_t count = values_ahead(window.here.odometer, window, value_kind::distance, values);
    return window.distances->median(values.data(), count);
}

std::optional<double> price_ahead(const stretch_window& window)
{
    std::array<double, purchases_ahead> prices{};
    // Prices do not depend on readings, so the 0 has no effect.
    const std::size_t count = values_ahead(0, window, value_kind::price, prices);
    if (count == 0) {
        return std::nullopt;
    }
    // At most four: sorted by insertion.
    for (std::size_t index = 1; index < count; ++index) {
        for (std::size_t at = index; at > 0 && prices[at] < prices[at - 1]; --at) {
            std::swap(prices[at], prices[at - 1]);
        }
    }
    return median_of_ordered(prices.data(), count);
}
