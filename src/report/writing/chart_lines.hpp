#pragma once

#include "figures/car_figures.hpp"
#include "figures/consumption_changes.hpp"
#include "figures/figure_row.hpp"
#include "figures/fuel_economy.hpp"
#include "figures/purchase_figures.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/measure_units.hpp"
#include "record_format/record_line.hpp"
#include "writing/svg_chart.hpp"
#include "writing/thinned_line.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// The chart's lines, gathered while the file is read: a line per car type,
// a point for each purchase counted that has a consumption figure, at its
// date. A purchase that a slip of the log leaves without a figure is
// marked; a figure whose date the report cannot read is only counted.
class chart_lines {
public:
    // With several record files, `places` names a point's file and line.
    // Its notes name other lines by `places`, and numbers in `units`.
    explicit chart_lines(const record_places* places = nullptr, const measure_units& units = {})
        : places_(places), units_(units)
    {
    }
    void add(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
             const std::optional<calendar_date>& date);
    // The lines, their figures in `unit`, named and with the average of
    // each car type's row (by car index), and its levels between the
    // lasting changes `found`.
    std::vector<chart_series> finish(const std::vector<figure_row>& rows, economy_unit unit,
                                     const std::vector<car_changes>& found = {});
    // Figures left out for their dates.
    std::uint64_t undated() const { return undated_; }

private:
    // Marks past this many are thinned to one of a kind to a column of
    // days; notes past this many are not drawn: so many slips say the log
    // needs mending more than a chart can.
    static constexpr std::size_t most_marks_held = 1024;
    static constexpr std::size_t most_notes_held = 1024;
    static std::optional<chart_mark_kind> mark_kind(purchase_note note);
    static void thin(std::vector<chart_mark>& marks);
    struct gathered_line {
        thinned_line points;
        // Notes held the last time those of points dropped were dropped.
        std::size_t notes_when_checked = 0;
    };
    // A note is drawn with its point, so it goes when its point does:
    // checked each time a car type's notes have doubled.
    static void drop_notes_of_points_dropped(gathered_line& line,
                                             std::vector<std::pair<std::uint64_t, std::string>>& notes);

    const record_places* places_;
    measure_units units_;
    std::vector<chart_series> series_;
    // Each car type's points, thinned while they are read.
    std::vector<gathered_line> lines_;
    std::uint64_t undated_ = 0;
};
