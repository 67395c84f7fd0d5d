#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// One purchase on the chart: how far the car had come since its first
// purchase, and the litres per 100 km since its previous one.
struct chart_point {
    double distance_km = 0;
    double litres_per_100km = 0;
};

// One car type's line.
struct chart_series {
    std::string car_type;
    std::uint64_t purchases = 0;
    std::vector<chart_point> points;
    std::optional<double> average_litres_per_100km;
};

// Draws litres per 100 km against distance, a line and colour per car
// type with its average as a faint dashed level, as an SVG document. Only
// the car types with the most purchases get a line of their own; points too
// close to tell apart are thinned; a few far-out figures are drawn at the
// top edge rather than squashing the rest.
void write_svg_chart(std::ostream& output, std::vector<chart_series> series);
