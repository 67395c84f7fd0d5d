#pragma once

#include "fuel_economy.hpp"
#include "svg_frame.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// One purchase on the chart: how far the car had come since its first
// purchase, and its fuel economy since its previous one.
struct chart_point {
    double distance_km = 0;
    double economy = 0;
};

// A purchase that has no figure of its own, for a slip of the log, marked
// along the distance axis.
enum class chart_mark_kind { top_up, reading_set_aside, fill_not_recorded };
struct chart_mark {
    double distance_km = 0;
    chart_mark_kind kind = chart_mark_kind::top_up;
};

// One car type's line.
struct chart_series {
    std::string car_type;
    std::uint64_t purchases = 0;
    std::vector<chart_point> points;
    std::vector<chart_mark> marks;
    std::optional<double> average_economy;
};

// Draws fuel economy in `unit` against distance, a line and colour per car
// type with its average as a faint dashed level, as an SVG document. Only
// the car types with the most purchases get a line of their own; points too
// close to tell apart are thinned; a few far-out figures are drawn at the
// top edge rather than squashing the rest.
void write_svg_chart(std::ostream& output, std::vector<chart_series> series, economy_unit unit,
                     svg_placement placement);
