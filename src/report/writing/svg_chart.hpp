#pragma once

#include "figures/fuel_economy.hpp"
#include "reading/record_places.hpp"
#include "writing/svg_frame.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One purchase on the chart: the day of the purchase that closes its
// stretch (days since 1 January 1970), its fuel economy over the stretch,
// and its line in the record file.
struct chart_point {
    double day = 0;
    double economy = 0;
    std::uint64_t line = 0;
};

// A purchase that has no figure of its own, for a slip of the log, marked
// along the time axis.
enum class chart_mark_kind { top_up, reading_set_aside, fill_not_recorded };
struct chart_mark {
    double day = 0;
    chart_mark_kind kind = chart_mark_kind::top_up;
};

// A car type's typical level between lasting changes in its consumption,
// from one day to another.
struct chart_level {
    double first_day = 0;
    double last_day = 0;
    double economy = 0;
};

// One car type's line.
struct chart_series {
    std::string car_type;
    std::uint64_t purchases = 0;
    // In the order of their days.
    std::vector<chart_point> points;
    std::vector<chart_mark> marks;
    // What --each notes of the points that have a note, by line, in order.
    std::vector<std::pair<std::uint64_t, std::string>> notes;
    std::optional<double> average_economy;
    // Where its consumption moved for good: its level before the first
    // change and after each, drawn instead of the average, each change
    // marked where the next level starts.
    std::vector<chart_level> levels;
    // Where several record files are read, which file a point's line is
    // in; it outlives the series.
    const record_places* places = nullptr;
};

// Draws fuel economy in `unit` against the date, a line and colour per car
// type with its average as a faint dashed level (or its levels between
// lasting changes, each change dotted), each point drawn with a
// title (its line, day, figure and note), wide or narrow (svg_frame). Only
// the car types with the most purchases get a line of their own; points too
// close to tell apart are thinned; a few far-out figures are drawn at the top
// edge rather than squashing the rest; `undated` figures, whose dates the
// report cannot read, are counted.
void write_svg_chart(std::ostream& output, std::vector<chart_series> series, economy_unit unit,
                     svg_placement placement, bool narrow, std::uint64_t undated = 0);
