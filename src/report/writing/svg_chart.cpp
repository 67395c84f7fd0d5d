/*
 * Draws a whole chart of fuel economy against purchase dates as SVG, written to a stream as it
 * goes. One pass over the series first settles which car types are drawn, the span of days, the
 * economy axis and the number of legend lines, because the frame's layout needs these before any
 * drawing. Then come the axes, one group per car type with its legend entry, and the notes below
 * the legend. Lines and axis share one mapping from day to x, and the frame maps economy to y.
 */
#include "writing/svg_chart.hpp"

#include "record_format/calendar_date.hpp"
#include "writing/axis_ticks.hpp"
#include "writing/figure_text.hpp"
#include "writing/line_thinning.hpp"
#include "writing/svg_frame.hpp"
#include "writing/xml_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string_view>

namespace {

// Below this many points a line shows its purchases as dots, each with its
// title.
constexpr std::size_t dotted_points = 150;
// Past this many months the time axis counts in years.
constexpr std::int32_t most_months_ticked = 120;

// A mark's symbol, by chart_mark_kind: a top-up, a reading set aside, a
// fill not recorded.
constexpr std::array<std::string_view, 3> mark_symbols{"\xE2\x96\xB2", "\xC3\x97", "\xE2\x97\x86"};

// The span of the economy axis: from the smallest figure to the largest,
// unless a few figures lie far beyond the rest (a partial fill logged as
// full, a mistyped reading); then a little beyond the 2nd or the 98th
// percentile.
struct figure_span {
    // The defaults serve a chart without figures: an axis from 0 to 1, so there is still a scale
    // to draw.
    double lowest = 0;
    double highest = 1;
};

// Takes each point and each car type's average from the series it is given. The percentiles are
// plain indexes into the sorted list: up to 50 figures the upper one is the largest itself, and
// below 50 the lower one is the smallest, so a short history is not trimmed.
figure_span span_of_figures(const std::vector<chart_series>& series)
{
    std::vector<double> figures;
    for (const chart_series& each : series) {
        for (const chart_point& point : each.points) {
            figures.push_back(point.economy);
        }
        if (each.average_economy) {
            figures.push_back(*each.average_economy);
        }
    }
    if (figures.empty()) {
        return {};
    }
    std::sort(figures.begin(), figures.end());
    const double largest = figures.back();
    const double usually_highest = figures[figures.size() * 98 / 100];
    const double smallest = figures.front();
    const double usually_lowest = figures[figures.size() * 2 / 100];
    // The ends are judged apart. With a 2nd percentile of 6, a smallest figure of 2 lies below 3
    // and the axis starts at 5; with a 98th percentile of 12, a largest of 30 lies above 24 and
    // the axis ends at 14.4. The test for above zero keeps the largest figure when the percentile
    // is 0, where the top would otherwise fall to 0 as well.
    return {smallest < usually_lowest / 2 ? usually_lowest / 1.2 : smallest,
            largest > 2 * usually_highest && usually_highest > 0 ? usually_highest * 1.2 : largest};
}

// Counts months in one running number, so a span across years is a plain subtraction: January 2026
// is 24312. time_axis takes it apart again with / 12 and % 12 + 1.
std::int32_t month_of(const calendar_date& date)
{
    return date.year * 12 + date.month - 1;
}

// Draws what depends on the time span: the date axis and each car type's line. It keeps a
// reference to the frame, which must outlive it, and writes to the frame's own output, so calls
// appear in the SVG in the order they are made.
class economy_lines {
public:
    economy_lines(svg_frame& frame, double first_day, double last_day, economy_unit unit)
        : frame_(frame), first_day_(first_day), last_day_(last_day), unit_(unit)
    {
    }

    // Days outside the span land on the nearer edge. When the span is a single day, the share
    // would divide by zero, so the point goes in the middle.
    double x(double day) const
    {
        const chart_layout& layout = frame_.layout();
        const double share = last_day_ > first_day_ ? (day - first_day_) / (last_day_ - first_day_) : 0.5;
        return layout.plot_left + (layout.plot_right - layout.plot_left) * std::clamp(share, 0.0, 1.0);
    }

    // Ticks on round months, or years over a long span.
    void time_axis()
    {
        const calendar_date first = day_of_number(static_cast<std::int32_t>(first_day_));
        const calendar_date last = day_of_number(static_cast<std::int32_t>(last_day_));
        // Both end months count: November 2025 to February 2026 is 24313 - 24310 + 1 = 4.
        const std::int32_t months = month_of(last) - month_of(first) + 1;
        const bool years = months > most_months_ticked;
        const std::int32_t start = years ? first.year : month_of(first);
        const std::size_t count = static_cast<std::size_t>(years ? last.year - first.year + 1 : months);
        for (const calendar_tick& tick : calendar_ticks(start, count, years, frame_.layout().bottom_ticks)) {
            const calendar_date day = years ? calendar_date{tick.at, 1, 1} : calendar_date{tick.at / 12, tick.at % 12 + 1, 1};
            const double at = day_number(day);
            // A month or year usually begins before the first purchase in it. Without this test, x
            // would clamp such a tick to the left edge and label the wrong day.
            if (at >= first_day_ && at <= last_day_) {
                frame_.bottom_tick(x(at), tick.label);
            }
        }
        frame_.plot_edges("date of purchase");
    }

    void line(const chart_series& series, std::size_t index)
    {
        std::ostream& output = frame_.output();
        output << series_group(index);
        // Its levels between lasting changes, each change a dotted line
        // across the plot; or its average.
        const chart_layout& plot = frame_.layout();
        // Each level is a flat dashed line from its first day to its last.
        for (std::size_t level_index = 0; level_index < series.levels.size(); ++level_index) {
            const chart_level& each = series.levels[level_index];
            const std::string level = coordinate(frame_.y(each.economy));
            output << "<line x1=\"" << coordinate(x(each.first_day)) << "\" y1=\"" << level << "\" x2=\""
                   << coordinate(x(each.last_day)) << "\" y2=\"" << level
                   << "\" stroke-width=\"2\" stroke-dasharray=\"6 4\" opacity=\"0.8\"/>\n";
            // The first level follows no change, so only later ones get the dotted line, at the
            // day they begin.
            if (level_index > 0) {
                const std::string at = coordinate(x(each.first_day));
                output << "<line x1=\"" << at << "\" y1=\"" << coordinate(plot.plot_top) << "\" x2=\"" << at
                       << "\" y2=\"" << coordinate(plot.plot_bottom)
                       << "\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\" opacity=\"0.8\"><title>"
                       << escape_for_xml(series.car_type) << ": changed from " << iso_date_text(day_of_number(
                              static_cast<std::int32_t>(each.first_day)))
                       << "</title></line>\n";
            }
        }
        // The average stands in only where there are no levels. The test for points guards front
        // and back, which must not be called on an empty list; the line runs from the first point
        // to the last, so the points must be in order of day.
        if (series.levels.empty() && series.average_economy && !series.points.empty()) {
            const std::string level = coordinate(frame_.y(*series.average_economy));
            output << "<line x1=\"" << coordinate(x(series.points.front().day)) << "\" y1=\"" << level << "\" x2=\""
                   << coordinate(x(series.points.back().day)) << "\" y2=\"" << level
                   << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" opacity=\"0.45\"/>\n";
        }
        // A long line keeps the lowest and highest point of each pixel column.
        const chart_layout& layout = frame_.layout();
        const double pixels = layout.plot_right - layout.plot_left;
        // A copy, because thinning changes the list while the series stays as it was.
        std::vector<chart_point> points = series.points;
        // Two points per pixel column are all that thinning keeps, so a shorter line is left
        // whole. On a plot 600 pixels wide, thinning begins above 1200 points, and 1200 days make
        // columns of 2 days. The span counts as at least one day so that a column has some width.
        if (points.size() > 2 * static_cast<std::size_t>(pixels)) {
            keep_extremes_per_column(points, std::max(last_day_ - first_day_, 1.0) / pixels);
        }
        // A dense line is drawn finer, so its neighbours still show.
        const bool dense = points.size() > dotted_points;
        output << "<polyline fill=\"none\" stroke-width=\"" << (dense ? "1" : "2")
               << "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t point = 0; point < points.size(); ++point) {
            output << (point > 0 ? " " : "") << coordinate(x(points[point].day)) << ','
                   << coordinate(frame_.y(points[point].economy));
        }
        output << "\"/>\n";
        // Marks along the bottom edge: why a point is missing or bridged;
        // one of a kind to a pixel, from left to right.
        std::vector<std::pair<double, chart_mark_kind>> marks;
        for (const chart_mark& mark : series.marks) {
            marks.emplace_back(x(mark.day), mark.kind);
        }
        // Sorted by position, then kind, which the search below depends on.
        std::sort(marks.begin(), marks.end());
        std::vector<std::pair<double, chart_mark_kind>> drawn;
        for (const auto& [left, kind] : marks) {
            bool seen = false;
            // Looks back only over marks less than a pixel to the left, and can stop at the first
            // one farther off since they are in order. With one kind at 100.0, 100.4 and 101.2,
            // the second is dropped and the third drawn; another kind at 100.4 would be drawn as
            // well.
            for (auto other = drawn.rbegin(); other != drawn.rend() && left - other->first < 1; ++other) {
                seen = seen || other->second == kind;
            }
            if (!seen) {
                drawn.emplace_back(left, kind);
                // The kind's number picks the symbol, so chart_mark_kind and mark_symbols must
                // keep the same order and length.
                output << "<text x=\"" << coordinate(left) << "\" y=\"" << coordinate(layout.plot_bottom - 4)
                       << "\" font-size=\"11\" text-anchor=\"middle\" stroke=\"none\">"
                       << mark_symbols[static_cast<std::size_t>(kind)] << "</text>\n";
            }
        }
        // Each dot carries its purchase's title, so a dense line gives up these titles along with
        // its dots.
        if (!dense) {
            for (const chart_point& point : points) {
                output << "<circle cx=\"" << coordinate(x(point.day)) << "\" cy=\"" << coordinate(frame_.y(point.economy))
                       << "\" r=\"3\" stroke=\"none\"><title>" << point_title(series, point) << "</title></circle>\n";
            }
        }
        output << "</g>\n";
    }

private:
    // "Sedan, line 12, 2026-01-05: 7.1 L/100 km; top-up?"
    std::string point_title(const chart_series& series, const chart_point& point) const
    {
        // The car type may hold characters with a meaning in XML, so it is escaped here, as the
        // note is below; the caller writes the title out unchanged.
        std::string title = escape_for_xml(series.car_type) + ", " + line_place(series, point.line) + ", " +
                            iso_date_text(day_of_number(static_cast<std::int32_t>(point.day))) + ": " +
                            rounded_figure(point.economy, 1) + ' ' + std::string(names_of(unit_).heading);
        // A binary search, so the series' notes must be sorted by line number. It finds the first
        // note at or after the line, hence the check that it is this very line.
        const auto note = std::lower_bound(
            series.notes.begin(), series.notes.end(), point.line,
            [](const std::pair<std::uint64_t, std::string>& each, std::uint64_t line) { return each.first < line; });
        if (note != series.notes.end() && note->first == point.line) {
            title += "; " + escape_for_xml(note->second);
        }
        return title;
    }

    // "line 12", or "a.txt:12" where several record files are read.
    static std::string line_place(const chart_series& series, std::uint64_t line)
    {
        // The line number counts across the files read; with two or more it is translated to a
        // file and the line within it. The name "-" is shown as standard input.
        const record_places* places = series.places;
        if (places == nullptr || places->files() < 2) {
            return "line " + std::to_string(line);
        }
        const std::string& name = places->name(places->file_of(line));
        return (name == "-" ? std::string("standard input") : escape_for_xml(name)) + ':' +
               std::to_string(places->line_in_file(line));
    }

    svg_frame& frame_;
    double first_day_;
    double last_day_;
    economy_unit unit_;
};

std::string capitalised(std::string_view words)
{
    // `words` must not be empty, as front needs a first character. The cast to unsigned char
    // matters because toupper is undefined for negative values other than EOF.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(words.front()))) + std::string(words.substr(1));
}

}  // namespace

// Takes the series by value because it sorts and shortens the list. `undated` is only reported in
// the legend; it has no part in the axes or lines.
void write_svg_chart(std::ostream& output, std::vector<chart_series> series, economy_unit unit,
                     svg_placement placement, bool narrow, std::uint64_t undated)
{
    // The car types with the most purchases get the lines; the rest are
    // counted in the legend.
    std::stable_sort(series.begin(), series.end(),
                     [](const chart_series& a, const chart_series& b) { return a.purchases > b.purchases; });
    // One colour of the palette per line sets the limit. The list is cut before anything is
    // measured, so car types left out don't stretch the axes.
    const std::size_t hidden = series.size() > chart_palette.size() ? series.size() - chart_palette.size() : 0;
    series.resize(series.size() - hidden);

    double first_day = 0;
    double last_day = 0;
    bool any_day = false;
    std::size_t figures = 0;
    bool marked = false;
    // The first day sets both ends, so the starting zeros never widen the span.
    const auto take_day = [&](double day) {
        first_day = any_day ? std::min(first_day, day) : day;
        last_day = any_day ? std::max(last_day, day) : day;
        any_day = true;
    };
    for (const chart_series& each : series) {
        for (const chart_point& point : each.points) {
            take_day(point.day);
        }
        // Marks widen the time axis like points do, so a chart may have a time axis and yet no
        // figure to draw.
        for (const chart_mark& mark : each.marks) {
            take_day(mark.day);
        }
        figures += each.points.size();
        marked = marked || !each.marks.empty();
    }
    const figure_span span = span_of_figures(series);
    const axis_ticks economy = round_axis_between(span.lowest, span.highest, 6);
    std::size_t beyond = 0;
    for (const chart_series& each : series) {
        // Measured against the rounded axis, not the span, so a figure past the span but within
        // the rounded ends is not counted as off the chart.
        beyond += static_cast<std::size_t>(std::count_if(each.points.begin(), each.points.end(), [&](const chart_point& point) {
            return point.economy > economy.top || point.economy < economy.bottom;
        }));
    }
    // The legend's lines: an entry per car type, then the notes.
    const std::size_t legend_lines = series.size() + (hidden > 0 ? 1 : 0) + (beyond > 0 ? 2 : 0) +
                                     (undated > 0 ? 2 : 0) + (marked ? 4 : 0);

    const std::string_view words = names_of(unit).words;
    const std::string explanation = capitalised(words) + " since the car type's previous purchase";
    svg_frame frame(output, placement, chart_layout::for_width(narrow, legend_lines),
                    is_distance_per_fuel(unit) ? "Fuel economy per purchase" : "Fuel consumption per purchase",
                    explanation + ", against the date of the purchase; a line per car type.");
    const bool changed = std::any_of(series.begin(), series.end(), [](const chart_series& each) {
        return !each.levels.empty();
    });
    // Two lines at most on a phone.
    frame.subtitle(explanation + (changed ? "; dashed: its level, dotted: a lasting change." : "; dashed: its average."));
    frame.value_axis(economy, words);
    economy_lines lines(frame, first_day, last_day, unit);
    // With no day at all, first_day and last_day are still 0 and mean no date, so the axis gets
    // its title but no ticks.
    if (any_day) {
        lines.time_axis();
    } else {
        frame.plot_edges("date of purchase");
    }
    // The same index goes to the line and its legend entry, which is what ties the two together.
    for (std::size_t index = 0; index < series.size(); ++index) {
        lines.line(series[index], index);
        frame.legend_entry(index, series[index].car_type, index);
    }
    // Notes below the legend: what the lines leave out.
    std::size_t place = series.size();
    const double left = frame.layout().legend_left;
    const auto note_line = [&](const std::string& text) { frame.note(left, frame.legend_level(place++), text); };
    if (hidden > 0) {
        frame.left_out_note(place++, hidden);
    }
    if (beyond > 0) {
        note_line(std::to_string(beyond) + (beyond == 1 ? " figure" : " figures") + " off");
        note_line("the chart, drawn at its edge");
    }
    if (undated > 0) {
        note_line(std::to_string(undated) + (undated == 1 ? " figure" : " figures") + " of no date");
        note_line("the report reads, not drawn");
    }
    if (marked) {
        note_line("Marked at the bottom:");
        note_line(std::string(mark_symbols[0]) + " top-up");
        note_line(std::string(mark_symbols[1]) + " reading set aside");
        note_line(std::string(mark_symbols[2]) + " fill not recorded");
    }
    // Placed at the centre of the plot; the narrow form is cut short to fit. It depends on points
    // alone, so it also appears on a chart that has only marks.
    if (figures == 0) {
        const chart_layout& layout = frame.layout();
        frame.note((layout.plot_left + layout.plot_right) / 2, (layout.plot_top + layout.plot_bottom) / 2,
                   narrow ? "No consumption to draw yet." : "No consumption to draw yet: it takes two purchases of one car type.",
                   "middle");
    }
    // Comes last, after everything that writes into the frame.
    frame.close();
}
