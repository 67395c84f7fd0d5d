#pragma once

#include "reading/measure_units.hpp"

#include "page/spending_over_time.hpp"

#include <iosfwd>

// The page's charts over time, drawn inside the page, wide or narrow
// (svg_frame): what fuel cost in each month (or year), a bar stacked by car
// type; and the price paid per litre, a line per car type.
void write_cost_chart(std::ostream& output, const spending_over_time& spending, bool narrow);
void write_price_chart(std::ostream& output, const spending_over_time& spending, const measure_units& units,
                       bool narrow);
