#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A chart axis from `bottom` to `top` in steps of 1, 2 or 5 times a power
// of ten, so every tick is a round number.
struct axis_ticks {
    double bottom = 0;
    double top = 1;
    double step = 1;
    int tick_count = 1;  // ticks after the bottom one
    int decimals = 0;    // places a tick label needs
};

// The axis for values from 0 to `largest`, with about `wanted` ticks;
// from 0 to 1 when `largest` is below a thousandth (or not a number), and
// up to 1e300 at the most.
axis_ticks round_axis(double largest, int wanted);

// The axis for values from `smallest` to `largest`, with about `wanted`
// ticks: it spans the values, not from 0, so a line's movement shows (prices
// between 1.40 and 1.55 get 1.35 to 1.60 in steps of 0.05); from 0 when the
// values reach down near it, within the bounds of round_axis.
axis_ticks round_axis_between(double smallest, double largest, int wanted);

// The label of tick `index` (0 is the bottom).
std::string tick_label(const axis_ticks& axis, int index);

// A tick of a time axis: the month (year × 12 + month − 1) or the year it
// stands at, and its label.
struct calendar_tick {
    std::int32_t at = 0;
    std::string label;
};

// At most `most` ticks over the `count` months (or, with `years`, years)
// from `first`: on round months (each, every 2, 3 or 6, then every year or
// several, labelled "2026-01", or "2026" a year or more apart) or round
// years (each, every 2, 5, 10 or more), so the labels never crowd.
std::vector<calendar_tick> calendar_ticks(std::int32_t first, std::size_t count, bool years, std::size_t most);
