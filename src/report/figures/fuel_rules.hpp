#pragma once

#include "figures/stretch_window.hpp"

#include <cstdint>
#include <optional>

// What the rules of fuel make of a stretch far short of the usual fuel
// (see docs/slips.md): a top-up, whose fuel joins the fill that makes up
// for it, or a fill not recorded, the stretch driven without a figure.
struct fuel_verdict {
    enum class kind { usual, top_up, fill_not_recorded };
    kind what = kind::usual;
    // For a top-up, the line of the fill that makes up for it.
    std::uint64_t fill_line = 0;
};

// Judges the stretch the purchase closes, where the car type has a usual
// figure.
fuel_verdict judge_fuel(const stretch_window& window);

// Of a car type of few purchases: whether the stretch from the last reading
// to this one, a fill to full after a fill to full, has a figure far from
// the usual of the few around it (below three fifths of it or above seven
// fifths), as the recorder warns at the pump: that usual figure, where far.
std::optional<double> figure_far_from_the_few(const stretch_window& window);
