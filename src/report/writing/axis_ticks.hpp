#pragma once

#include <string>

// A chart axis from 0 to `top` in steps of 1, 2 or 5 times a power of ten,
// so every tick is a round number.
struct axis_ticks {
    double top = 1;
    double step = 1;
    int tick_count = 1;  // ticks after 0
    int decimals = 0;    // places a tick label needs
};

// The axis for values from 0 to `largest`, with about `wanted` ticks;
// from 0 to 1 when `largest` is below a thousandth (or not a number), and
// up to 1e300 at the most.
axis_ticks round_axis(double largest, int wanted);

// The label of tick `index` (0 is the origin).
std::string tick_label(const axis_ticks& axis, int index);
