#pragma once

#include "calendar_date.hpp"
#include "car_figures.hpp"
#include "figure_row.hpp"
#include "fuel_economy.hpp"
#include "purchase_figures.hpp"
#include "record_line.hpp"
#include "svg_chart.hpp"
#include "thinned_line.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// The chart's lines, gathered while the file is read: a line per car type,
// a point for each purchase counted that has a consumption figure, at its
// date. A purchase that a slip of the log leaves without a figure is
// marked; a figure whose date the report cannot read is only counted.
class chart_lines {
public:
    void add(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
             const std::optional<calendar_date>& date);
    // The lines, their figures in `unit`, named and with the average of
    // each car type's row (by car index).
    std::vector<chart_series> finish(const std::vector<figure_row>& rows, economy_unit unit);
    // Figures left out for their dates.
    std::uint64_t undated() const { return undated_; }

private:
    // Marks and notes past these are not drawn: so many slips say the log
    // needs mending more than a chart can.
    static constexpr std::size_t most_marks_held = 1024;
    static std::optional<chart_mark_kind> mark_kind(purchase_note note);
    // Notes past a car type's most are made room for by dropping those
    // whose points were thinned away, checked again only once the line has
    // as many points more as it keeps.
    void drop_notes_of_points_dropped(std::size_t car_index);
    struct gathered_line {
        thinned_line points;
        std::uint64_t added_when_notes_checked = 0;
    };

    std::vector<chart_series> series_;
    // Each car type's points, thinned while they are read.
    std::vector<gathered_line> lines_;
    std::uint64_t undated_ = 0;
};
