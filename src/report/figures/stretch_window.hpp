#pragma once

#include "figures/judged_purchase.hpp"
#include "figures/purchase_figures.hpp"
#include "record_format/exact_decimal.hpp"
#include "slip_rules/usual_values.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// How much of a car type is judged: every slip; only what does not rest on
// its figures (readings out of order, prices), for a car type whose figures
// are too irregular for a slip to stand out; for a car type of too few
// purchases to tell what usually goes wrong, what rests on no usual value
// (readings out of order) and a price or a figure far from the usual of
// the few, as the recorder warns of them; only what rests on no usual
// value, for one whose figures run over distance on another fuel; nothing,
// every purchase a full fill and every reading as typed.
enum class judging { slips, all_but_figures, few, readings_only, nothing };

// A reading a stretch runs from, and its line.
struct stretch_reading {
    double odometer = 0;
    exact_decimal exact;
    std::uint64_t line = 0;
};

// The car type's purchases after the one judged that the rules look at.
constexpr std::size_t purchases_ahead = 4;

// What the rules of a slip look at, for one purchase: the purchase (as
// mended by the rules before), the purchases after it in its car type's
// series as typed, where its stretch stands, and the values the car type
// keeps to know what is usual. The rules read it and change nothing.
struct stretch_window {
    const stored_purchase* purchase = nullptr;
    std::uint64_t line = 0;
    const judged_purchase* const* ahead = nullptr;
    std::size_t ahead_count = 0;
    judging how = judging::nothing;

    // Whether a stretch is open; the last trusted reading, and the reading
    // the open stretch starts at (the last full fill's).
    bool started = false;
    stretch_reading last;
    stretch_reading anchor;
    // The fuel bought along the open stretch that no figure took in yet,
    // and of it the litres bought since the last trusted reading.
    bool carried_any = false;
    double carried_litres = 0;
    double litres_since_last = 0;
    // This purchase's reading, and its stretch from the last trusted one.
    stretch_reading here;
    exact_decimal own_exact;
    double own_distance = 0;
    bool above = false;
    // Whether the rules before mended a field, which leaves the others as
    // typed.
    bool mended = false;

    // The car type's figures, distances and prices of usual purchases
    // before this one, and what they tell.
    const usual_values* figures = nullptr;
    const usual_values* distances = nullptr;
    const usual_values* prices = nullptr;
    // The usual figure around the purchase, where judging slips: from the
    // figures before it and those of the purchases after it, measured from
    // its reading as typed.
    std::optional<double> figure;
    // The largest fill of a usual stretch: what the tank takes.
    double largest_fill = 0;
    // How far off each stretch of an uneven pair is, and how low a figure
    // over a far longer stretch than usual is for a fill not recorded:
    // both from how widely the car type's figures spread.
    double pair_off = 0;
    double low_over_a_long_stretch = 0;
    // The kilometres of the unit the readings were typed in.
    double typed_unit = 1;
};

enum class value_kind { figure, distance, price };

// The values of the purchases ahead, each from the reading before it
// (the first from `odometer`).
std::size_t values_ahead(double odometer, const stretch_window& window, value_kind kind,
                         std::array<double, purchases_ahead>& values);
// The usual value around the purchase: the median of the values kept
// before it and of the purchases after it.
std::optional<double> usual_around(const usual_values& kept, double odometer, const stretch_window& window,
                                   value_kind kind);
// The usual distance: the median of those kept, once enough are, else with
// those of the purchases after the purchase (from its reading as it is).
std::optional<double> usual_distance(const stretch_window& window);
// The median price of the purchases ahead, none without one.
std::optional<double> price_ahead(const stretch_window& window);
