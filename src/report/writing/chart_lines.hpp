#pragma once

#include "car_figures.hpp"
#include "fuel_economy.hpp"
#include "record_line.hpp"
#include "svg_chart.hpp"

#include <optional>
#include <vector>

// The chart's lines, gathered while the file is read: a line per car type,
// a point for each purchase counted that has a consumption figure, at the
// distance the car type has come since the reading its first counted
// purchase is measured from (the reading before it, when there is one).
class chart_lines {
public:
    void add(const stored_purchase& purchase, const purchase_figures& figures);
    // The lines, named, with each car type's average litres per 100 km by
    // car index, their figures in `unit`.
    std::vector<chart_series> finish(const car_totals& totals, const std::vector<std::optional<double>>& averages,
                                     economy_unit unit);

private:
    // A line longer than this is thinned while it is read, so memory does
    // not grow with the file.
    static constexpr std::size_t most_points_held = 4096;
    static void thin(std::vector<chart_point>& points);

    std::vector<chart_series> series_;
    std::vector<std::optional<double>> origins_;
};
