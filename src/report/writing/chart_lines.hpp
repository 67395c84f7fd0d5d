#pragma once

#include "calendar_date.hpp"
#include "car_figures.hpp"
#include "figure_row.hpp"
#include "fuel_economy.hpp"
#include "purchase_figures.hpp"
#include "record_line.hpp"
#include "svg_chart.hpp"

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
    // A line longer than this is thinned while it is read, so memory does
    // not grow with the file.
    static constexpr std::size_t most_points_held = 4096;
    // Marks and notes past these are not drawn: so many slips say the log
    // needs mending more than a chart can.
    static constexpr std::size_t most_marks_held = 1024;
    static std::optional<chart_mark_kind> mark_kind(purchase_note note);
    static void thin(std::vector<chart_point>& points);

    std::vector<chart_series> series_;
    std::uint64_t undated_ = 0;
};
