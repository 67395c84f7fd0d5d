#pragma once

#include "record_format/exact_decimal.hpp"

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
    // A reading out of order with the readings around it, or making a
    // stretch longer than any tank drives: set aside, its kilometres not
    // driven.
    mistyped_reading,
    // A reading at or below the previous one, with no later reading to
    // tell which of them is wrong.
    reading_not_above_previous,
    // A partial fill: its fuel counts in the figure of the fill after it.
    top_up,
    // A stretch with far less fuel than usual that no fill after makes up
    // for: a fill between seems not recorded, so the stretch has no figure.
    fill_not_recorded,
    // A price far from the usual and from the purchases after it, with no
    // clear mending: left out of every price per litre.
    price_far_off,
    // Of a car type of few purchases, a stretch whose figure is far from
    // the usual of the few: too few tell which field is wrong, or whether
    // one is, so it is named and counted as recorded.
    figure_far_off,
    // The car type's previous line again: counted once.
    recorded_twice,
};

// A field taken otherwise than typed, where the mending is clear.
enum class purchase_mending : std::uint8_t {
    none,
    litres_and_cost_swapped,
    cost_scaled,
    litres_scaled,
    reading_scaled,
};

// What one purchase adds: the stretch it closes, from the reading that
// stretch starts at, and the consumption over it.
struct purchase_figures {
    std::size_t car_index = 0;
    // None when the purchase closes no stretch: a car type's first
    // purchase, a top-up, a reading set aside or not above the previous.
    std::optional<double> distance_km;
    exact_decimal exact_distance_km;  // held where the readings are
    // Where the stretch takes in fuel bought before this purchase: the fuel
    // and money burnt over that distance, this purchase's and those of the
    // purchases set aside along it.
    double stretch_litres = 0;
    double stretch_cost = 0;
    exact_decimal exact_stretch_litres;
    exact_decimal exact_stretch_cost;
    // Whether the stretch counts in consumption and cost per 100 km; a
    // stretch with a fill not recorded counts only in the distance.
    bool in_consumption = false;
    // Whether the stretch takes in fuel bought before this purchase.
    bool takes_earlier_fuel = false;
    // Whether the purchase's price counts in prices per litre.
    bool in_prices = true;
    std::optional<double> litres_per_100km;
    purchase_note note = purchase_note::none;
    purchase_mending mending = purchase_mending::none;
    // The mended field as typed (for a swap, the litres as typed).
    double typed_value = 0;
    // Where the stretch starts, or for a reading set aside or not above,
    // the trusted reading before it.
    double start_odometer = 0;
    std::uint64_t start_line = 0;
    // For a mistyped reading, the reading after it; for a top-up, the line
    // of the fill that makes up for it.
    double next_odometer = 0;
    std::uint64_t next_line = 0;
    // For a price far off or mended, the usual price nearby; for a figure
    // far off, the usual figure of the few.
    double usual_price = 0;
    double usual_figure = 0;
};

// Whether the purchase is in question (named as a problem), rather than
// one that only closes a stretch.
inline bool in_question(const purchase_figures& figures)
{
    return (figures.note != purchase_note::none && figures.note != purchase_note::closes_a_stretch) ||
           figures.mending != purchase_mending::none;
}
