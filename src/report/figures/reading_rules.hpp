#pragma once

#include "figures/stretch_window.hpp"

#include <cstdint>

// What the rules of readings make of a purchase's odometer reading (see
// docs/slips.md): as typed, typed wrong where one mending makes every
// stretch it touches usual, or set aside, its kilometres not driven.
struct reading_verdict {
    enum class kind { as_typed, mended, set_aside };
    kind what = kind::as_typed;
    // A reading mended: times 10^power, or plus `change` (a digit typed
    // wrong), in the unit the reading was typed in.
    int power = 0;
    double change = 0;
    // The reading after it, which the rule judged it by.
    bool names_next = false;
    double next_odometer = 0;
    std::uint64_t next_line = 0;
};

// A car type's first reading above the next two, while those rise.
bool first_is_out_of_order(const stretch_window& window);
// A reading out of order with the readings around it: below the last
// trusted one, or above the next and the one after.
reading_verdict judge_reading_order(const stretch_window& window);
// At the log's end, where no reading after tells one too high: a stretch
// longer than three tanks drive at the usual figure.
reading_verdict judge_stretch_length(const stretch_window& window);
// Two stretches in a row off the usual the other way round, usual
// together, about a purchase of usual litres: its reading is typed wrong.
reading_verdict judge_uneven_pair(const stretch_window& window);
// Of a car type of few purchases: a stretch off the usual of the few by
// more than a fifth, the next one off the other way and the two together
// near it, so that the reading between them, or the fill there, is not to
// be trusted: set aside, the two stretches joined.
reading_verdict judge_pair_of_the_few(const stretch_window& window);
