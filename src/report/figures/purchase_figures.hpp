#pragma once

#include "exact_decimal.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

// What the report makes of a purchase that a log kept by hand may have got
// wrong, or that closes a stretch over such purchases.
enum class purchase_note : std::uint8_t {
    none,
    // Closes a stretch that began before the previous purchase: its figure
    // takes in the fuel of the purchases set aside along it.
    closes_a_stretch,
    // A reading out of order with the readings around it, set aside.
    mistyped_reading,
    // A reading at or below the previous one, with no later reading to
    // tell which of them is wrong.
    reading_not_above_previous,
    // A partial fill: its fuel counts in the figure of the fill after it.
    top_up,
    // A stretch far longer than usual with far less fuel: a fill between
    // seems not recorded, so the stretch has no figure.
    fill_not_recorded,
    // Likewise, where a purchase of a car type that differs only in
    // capitals lies along the stretch.
    spans_other_capitals,
    // Figures stay as typed for these two.
    price_far_off,
    litres_and_cost_swapped,
};

// What one purchase adds: the stretch it closes, from the reading that
// stretch starts at, and the consumption over it.
struct purchase_figures {
    std::size_t car_index = 0;
    // None when the purchase closes no stretch: a car type's first
    // purchase, a top-up, a reading set aside or not above the previous.
    std::optional<double> distance_km;
    exact_decimal exact_distance_km;  // held where the readings are
    // The fuel and money burnt over that distance: this purchase's and
    // those of the purchases set aside along it.
    double stretch_litres = 0;
    double stretch_cost = 0;
    exact_decimal exact_stretch_litres;
    exact_decimal exact_stretch_cost;
    // Whether the stretch counts in consumption and cost per 100 km; a
    // stretch with a fill not recorded counts only in the distance.
    bool in_consumption = false;
    std::optional<double> litres_per_100km;
    purchase_note note = purchase_note::none;
    // Where the stretch starts, or for a reading set aside or not above,
    // the trusted reading before it.
    double start_odometer = 0;
    std::uint64_t start_line = 0;
    // For a mistyped reading, the reading after it; for a purchase of a car
    // type in other capitals along the stretch, its line and car index.
    double next_odometer = 0;
    std::uint64_t next_line = 0;
    std::size_t other_car_index = 0;
    // For a price far off, the usual price nearby.
    double usual_price = 0;
};

// A note that marks a purchase in question (named as a problem), rather
// than one that only closes a stretch.
inline bool in_question(purchase_note note)
{
    return note != purchase_note::none && note != purchase_note::closes_a_stretch;
}
