#pragma once

#include "figures/stretch_window.hpp"

#include <optional>

// What the rules of prices make of a purchase's price (see docs/slips.md):
// usual, a field typed wrong where its mending is clear, or far off.
struct price_verdict {
    enum class kind {
        usual,
        // The litres and the cost typed the other way round.
        swapped,
        // The cost, or the litres, off by a power of ten: times 10^power.
        cost_scaled,
        litres_scaled,
        // Far from the usual and from the purchases after it, with no clear
        // mending: left out of every price per litre.
        far_off,
    };
    kind what = kind::usual;
    int power = 0;
    // The usual price nearby, where the price was judged against it.
    std::optional<double> usual;
    // A price far off with litres that put the stretch far from the usual
    // figure too: those look wrong, and the stretch has no figure.
    bool litres_doubtful = false;
};

price_verdict judge_price(const stretch_window& window);
