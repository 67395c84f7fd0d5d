#include "chart_lines.hpp"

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
        lines_.resize(figures.car_index + 1);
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
        lines_[figures.car_index].points.add({day, *figures.litres_per_100km, line_number});
        if (in_question(figures) || figures.note == purchase_note::closes_a_stretch) {
            if (series.notes.size() == most_marks_held) {
                drop_notes_of_points_dropped(figures.car_index);
            }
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

void chart_lines::drop_notes_of_points_dropped(std::size_t car_index)
{
    gathered_line& line = lines_[car_index];
    if (line.added_when_notes_checked != 0 && line.points.added() < line.added_when_notes_checked + thinned_line::most_points) {
        return;
    }
    line.added_when_notes_checked = line.points.added();
    const std::vector<std::uint64_t> kept = line.points.lines();
    std::vector<std::pair<std::uint64_t, std::string>>& notes = series_[car_index].notes;
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [&kept](const std::pair<std::uint64_t, std::string>& note) {
                                   return !std::binary_search(kept.begin(), kept.end(), note.first);
                               }),
                notes.end());
}

std::vector<chart_series> chart_lines::finish(const std::vector<figure_row>& rows, economy_unit unit)
{
    std::vector<chart_series> lines = std::move(series_);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        lines[index].car_type = rows[index].car_type;
        lines[index].average_economy = rows[index].economy;
        // Gathered in litres per 100 km; a figure the unit cannot show (an
        // infinite distance per litre) is no point.
        for (const chart_point& point : lines_[index].points.points()) {
            if (const std::optional<double> figure = in_unit(point.economy, unit)) {
                lines[index].points.push_back({point.day, *figure, point.line});
            }
        }
    }
    // A car type with no purchase in the range has no line.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const chart_series& line) { return line.purchases == 0; }),
                lines.end());
    return lines;
}
