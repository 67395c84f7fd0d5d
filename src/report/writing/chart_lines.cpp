/*
 * Gathers one chart series per car type while purchases are read, then turns them into drawable
 * lines. add sorts each purchase into a point, a note, a mark or a count of undated ones, keeping
 * figures in litres per 100 km and holding marks and notes within fixed limits. finish converts
 * the points to the wanted unit, adds the levels between changes and drops car types without
 * purchases. `series_` and `lines_` run parallel by car index, and finish moves the series out, so
 * it comes once, after the last add.
 */
#include "writing/chart_lines.hpp"

#include "writing/problem_text.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

void chart_lines::add(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
                      const std::optional<calendar_date>& date)
{
    if (figures.note == purchase_note::recorded_twice) {
        return;
    }
    // Both vectors grow together so one index serves both. A gap in the indexes leaves a series
    // with no purchases, which finish removes.
    if (series_.size() <= figures.car_index) {
        series_.resize(figures.car_index + 1);
        lines_.resize(figures.car_index + 1);
    }
    chart_series& series = series_[figures.car_index];
    // Counted before the returns below, so a car type with only undated purchases or gas by weight
    // still keeps its series.
    ++series.purchases;
    if (purchase.by_weight) {
        // Kilograms per 100 km have no place on an axis of litres or miles
        // per gallon: gas sold by the kilogram is left out of the chart.
        return;
    }
    const std::optional<chart_mark_kind> kind = mark_kind(figures.note);
    if (!date) {
        // Only a purchase that would have given a point or a mark counts as undated; for others
        // the missing date costs the chart nothing.
        if (figures.litres_per_100km || kind) {
            ++undated_;
        }
        return;
    }
    const double day = day_number(*date);
    if (figures.litres_per_100km) {
        lines_[figures.car_index].points.add({day, *figures.litres_per_100km, line_number});
        if (in_question(figures) || figures.note == purchase_note::closes_a_stretch) {
            gathered_line& line = lines_[figures.car_index];
            // Waiting until the notes have doubled keeps the search through the points rare. The
            // first check comes at 64 notes; if 40 survive, the next comes at 80, and if 20
            // survive, at 64 again.
            if (series.notes.size() >= std::max<std::size_t>(64, 2 * line.notes_when_checked)) {
                drop_notes_of_points_dropped(line, series.notes);
            }
            // Past the limit only the note is left out; its point has already been added.
            if (series.notes.size() < most_notes_held) {
                series.notes.emplace_back(line_number, slip_note(purchase, figures, line_words{places_, line_number}, units_));
            }
        }
    }
    if (kind) {
        series.marks.push_back({day, *kind});
        // Thinning brings the marks down to half the limit, so many more can be added before it
        // has to run again.
        if (series.marks.size() > most_marks_held) {
            thin(series.marks);
        }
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

void chart_lines::drop_notes_of_points_dropped(gathered_line& line,
                                               std::vector<std::pair<std::uint64_t, std::string>>& notes)
{
    // The binary search below relies on these line numbers being in ascending order.
    const std::vector<std::uint64_t> kept = line.points.lines();
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [&kept](const std::pair<std::uint64_t, std::string>& note) {
                                   return !std::binary_search(kept.begin(), kept.end(), note.first);
                               }),
                notes.end());
    line.notes_when_checked = notes.size();
}

void chart_lines::thin(std::vector<chart_mark>& marks)
{
    // One of a kind to a column of a power of two days, some 1,024 over
    // the span or fewer: finer than the pixel the chart draws one in.
    const auto by_day = [](const chart_mark& one, const chart_mark& other) {
        // Kind breaks ties between marks of one day, so the order is the same on every run.
        return one.day < other.day || (one.day == other.day && one.kind < other.kind);
    };
    std::sort(marks.begin(), marks.end(), by_day);
    // A span of 3,000 days gives 3,000 / 1,024, about 2.9, rounded up to a width of 4 days. Taking
    // the span as at least 1 keeps the logarithm finite when all marks share a day. `marks` must
    // not be empty.
    double width = std::exp2(std::ceil(std::log2(std::max(marks.back().day - marks.front().day, 1.0) / 1024)));
    do {
        const auto same_column = [width](const chart_mark& one, const chart_mark& other) {
            return one.kind == other.kind && std::floor(one.day / width) == std::floor(other.day / width);
        };
        // Kinds alternate within a column, so each kind is made unique on its own.
        std::vector<chart_mark> kept;
        for (const chart_mark_kind kind :
             {chart_mark_kind::top_up, chart_mark_kind::reading_set_aside, chart_mark_kind::fill_not_recorded}) {
            const std::size_t start = kept.size();
            std::copy_if(marks.begin(), marks.end(), std::back_inserter(kept),
                         [kind](const chart_mark& mark) { return mark.kind == kind; });
            // Only the part just appended is compared, and std::unique keeps the first of each
            // run, so the earliest mark of a kind stands for its column.
            kept.erase(std::unique(kept.begin() + static_cast<std::ptrdiff_t>(start), kept.end(), same_column),
                       kept.end());
        }
        // The kinds were appended one after another, so day order is restored here; the next
        // round's std::unique needs equal columns side by side.
        std::sort(kept.begin(), kept.end(), by_day);
        marks = std::move(kept);
        // Columns are counted from day 0 and double in width, so each wider one joins two whole
        // narrower ones. Three kinds in up to about a thousand columns can still exceed half the
        // limit, hence the repeat.
        width *= 2;
    } while (marks.size() > most_marks_held / 2 && std::isfinite(width));
}

std::vector<chart_series> chart_lines::finish(const std::vector<figure_row>& rows, economy_unit unit,
                                              const std::vector<car_changes>& found)
{
    std::vector<chart_series> lines = std::move(series_);
    for (const car_changes& car : found) {
        // Changes may name a car type for which no purchase was gathered; it has no line to carry
        // levels.
        if (car.car_index >= lines.size() || car.changes.empty()) {
            continue;
        }
        const std::vector<chart_point> points = lines_[car.car_index].points.points();
        if (points.empty()) {
            continue;
        }
        double start = points.front().day;
        // One more level than there are changes: each change ends a stretch at its `before` level,
        // and the last stretch runs to the last point at the final `after`. With points from day 0
        // to 100 and a change on day 40, the levels span 0 to 40 and 40 to 100.
        for (std::size_t index = 0; index <= car.changes.size(); ++index) {
            const bool last = index == car.changes.size();
            const double end = last ? points.back().day : day_number(car.changes[index].from);
            const double level = last ? car.changes.back().after_litres_per_100km
                                      : car.changes[index].before_litres_per_100km;
            if (const std::optional<double> figure = in_unit(level, unit)) {
                lines[car.car_index].levels.push_back({start, end, *figure});
            }
            // Moves on even when the level could not be shown in the unit, so the next stretch
            // still begins at its own change.
            start = end;
        }
    }
    // `rows` needs an entry for each gathered index. Empty series are erased only after this loop,
    // since erasing sooner would shift the indexes away from `rows` and `lines_`.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        lines[index].car_type = rows[index].car_type;
        lines[index].average_economy = rows[index].economy;
        lines[index].places = places_;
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
