#include "chart_lines.hpp"

#include "line_thinning.hpp"
#include "problem_text.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

void chart_lines::add(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
                      const std::optional<calendar_date>& date)
{
    if (figures.note == purchase_note::recorded_twice) {
        return;
    }
    if (series_.size() <= figures.car_index) {
        series_.resize(figures.car_index + 1);
    }
    chart_series& series = series_[figures.car_index];
    ++series.purchases;
    const std::optional<chart_mark_kind> kind = mark_kind(figures.note);
    if (!date) {
        if (figures.litres_per_100km || kind) {
            ++undated_;
        }
        return;
    }
    const double day = day_number(*date);
    if (figures.litres_per_100km) {
        series.points.push_back({day, *figures.litres_per_100km, line_number});
        if (series.points.size() > most_points_held) {
            thin(series.points);
        }
        if (in_question(figures) || figures.note == purchase_note::closes_a_stretch) {
            if (series.notes.size() < most_marks_held) {
                series.notes.emplace_back(line_number, slip_note(purchase, figures));
            }
        }
    }
    if (kind && series.marks.size() < most_marks_held) {
        series.marks.push_back({day, *kind});
    }
}

std::optional<chart_mark_kind> chart_lines::mark_kind(purchase_note note)
{
    switch (note) {
    case purchase_note::top_up:
        return chart_mark_kind::top_up;
    case purchase_note::mistyped_reading:
        return chart_mark_kind::reading_set_aside;
    case purchase_note::fill_not_recorded:
        return chart_mark_kind::fill_not_recorded;
    default:
        return std::nullopt;
    }
}

void chart_lines::thin(std::vector<chart_point>& points)
{
    // Columns of a power of two days, finer than a pixel of the chart's
    // time axis (some 650 pixels over at least the span of the days), and
    // each twice the last when more are needed: so the columns of one
    // thinning nest in the next, and a point dropped is never one a finer
    // thinning would have kept.
    const auto [first, last] = std::minmax_element(points.begin(), points.end(),
                                                   [](const chart_point& a, const chart_point& b) { return a.day < b.day; });
    double width = std::exp2(std::ceil(std::log2(std::max(last->day - first->day, 1.0) / 1024)));
    do {
        points = extremes_per_column(points, width);
        width *= 2;
    } while (points.size() > most_points_held / 2 && std::isfinite(width));
}

std::vector<chart_series> chart_lines::finish(const std::vector<figure_row>& rows, economy_unit unit)
{
    std::vector<chart_series> lines = std::move(series_);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        lines[index].car_type = rows[index].car_type;
        lines[index].average_economy = rows[index].economy;
        // Gathered in litres per 100 km; a figure the unit cannot show (an
        // infinite distance per litre) is no point. In the order of their
        // days, as a line runs.
        std::vector<chart_point> shown;
        for (const chart_point& point : lines[index].points) {
            if (const std::optional<double> figure = in_unit(point.economy, unit)) {
                shown.push_back({point.day, *figure, point.line});
            }
        }
        std::stable_sort(shown.begin(), shown.end(),
                         [](const chart_point& a, const chart_point& b) { return a.day < b.day; });
        lines[index].points = std::move(shown);
    }
    // A car type with no purchase in the range has no line.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const chart_series& line) { return line.purchases == 0; }),
                lines.end());
    return lines;
}
