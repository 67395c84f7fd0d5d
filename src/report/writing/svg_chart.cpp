#include "svg_chart.hpp"

#include "axis_ticks.hpp"
#include "line_thinning.hpp"
#include "svg_frame.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <string_view>

using namespace chart_layout;

namespace {

// Below this many points a line shows its purchases as dots.
constexpr std::size_t dotted_points = 150;

// A mark's symbol, by chart_mark_kind: a top-up, a reading set aside, a
// fill not recorded.
constexpr std::array<std::string_view, 3> mark_symbols{"\xE2\x96\xB2", "\xC3\x97", "\xE2\x97\x86"};

// The span of the economy axis: from the smallest figure to the largest,
// unless a few figures lie far beyond the rest (a partial fill logged as
// full, a mistyped reading); then a little beyond the 2nd or the 98th
// percentile.
struct figure_span {
    double lowest = 0;
    double highest = 1;
};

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
    return {smallest < usually_lowest / 2 ? usually_lowest / 1.2 : smallest,
            largest > 2 * usually_highest && usually_highest > 0 ? usually_highest * 1.2 : largest};
}

class economy_lines {
public:
    economy_lines(svg_frame& frame, const axis_ticks& distance) : frame_(frame), distance_(distance) {}

    double x(double distance_km) const
    {
        return plot_left + (plot_right - plot_left) * std::clamp(distance_km / distance_.top, 0.0, 1.0);
    }

    void distance_axis()
    {
        for (int tick = 0; tick <= distance_.tick_count; ++tick) {
            frame_.bottom_tick(x(distance_.step * tick), tick_label(distance_, tick));
        }
        frame_.plot_edges("distance since the car type's first purchase (km)");
    }

    void line(const chart_series& series, std::string_view colour)
    {
        std::ostream& output = frame_.output();
        output << "<g stroke=\"" << colour << "\" fill=\"" << colour << "\">\n";
        if (series.average_economy) {
            double reach = 0;
            for (const chart_point& point : series.points) {
                reach = std::max(reach, point.distance_km);
            }
            const std::string level = coordinate(frame_.y(*series.average_economy));
            output << "<line x1=\"" << coordinate(x(0)) << "\" y1=\"" << level << "\" x2=\"" << coordinate(x(reach))
                   << "\" y2=\"" << level << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" opacity=\"0.45\"/>\n";
        }
        // A long line keeps the lowest and highest point of each pixel column.
        const std::vector<chart_point> points =
            series.points.size() <= 2 * static_cast<std::size_t>(plot_right - plot_left)
                ? series.points
                : extremes_per_column(series.points, distance_.top / (plot_right - plot_left));
        // A dense line is drawn finer, so its neighbours still show.
        const bool dense = points.size() > dotted_points;
        output << "<polyline fill=\"none\" stroke-width=\"" << (dense ? "1" : "2")
               << "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t index = 0; index < points.size(); ++index) {
            output << (index > 0 ? " " : "") << coordinate(x(points[index].distance_km)) << ','
                   << coordinate(frame_.y(points[index].economy));
        }
        output << "\"/>\n";
        // Marks along the bottom edge: why a point is missing or bridged.
        for (const chart_mark& mark : series.marks) {
            output << "<text x=\"" << coordinate(x(mark.distance_km)) << "\" y=\"" << coordinate(plot_bottom - 4)
                   << "\" font-size=\"11\" text-anchor=\"middle\" stroke=\"none\">"
                   << mark_symbols[static_cast<std::size_t>(mark.kind)] << "</text>\n";
        }
        if (!dense) {
            for (const chart_point& point : points) {
                output << "<circle cx=\"" << coordinate(x(point.distance_km)) << "\" cy=\""
                       << coordinate(frame_.y(point.economy)) << "\" r=\"3\" stroke=\"none\"/>\n";
            }
        }
        output << "</g>\n";
    }

private:
    svg_frame& frame_;
    axis_ticks distance_;
};

std::string capitalised(std::string_view words)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(words.front()))) + std::string(words.substr(1));
}

}  // namespace

void write_svg_chart(std::ostream& output, std::vector<chart_series> series, economy_unit unit,
                     svg_placement placement)
{
    // The car types with the most purchases get the lines; the rest are
    // counted in the legend.
    std::stable_sort(series.begin(), series.end(),
                     [](const chart_series& a, const chart_series& b) { return a.purchases > b.purchases; });
    const std::size_t hidden = series.size() > chart_palette.size() ? series.size() - chart_palette.size() : 0;
    series.resize(series.size() - hidden);

    double farthest = 0;
    std::size_t figures = 0;
    for (const chart_series& each : series) {
        for (const chart_point& point : each.points) {
            farthest = std::max(farthest, point.distance_km);
        }
        figures += each.points.size();
    }
    const axis_ticks distance = round_axis(farthest, 8);
    const figure_span span = span_of_figures(series);
    const axis_ticks economy = round_axis_between(span.lowest, span.highest, 6);
    std::size_t beyond = 0;
    for (const chart_series& each : series) {
        beyond += static_cast<std::size_t>(std::count_if(each.points.begin(), each.points.end(), [&](const chart_point& point) {
            return point.economy > economy.top || point.economy < economy.bottom;
        }));
    }

    const std::string_view words = names_of(unit).words;
    const std::string explanation = capitalised(words) + " since the car type's previous purchase";
    svg_frame frame(output, placement,
                    is_distance_per_fuel(unit) ? "Fuel economy per purchase" : "Fuel consumption per purchase",
                    explanation + ", against the distance since its first purchase; a line per car type.");
    frame.note(plot_left, 54, explanation + "; dashed: its average.");
    frame.value_axis(economy, words);
    economy_lines lines(frame, distance);
    lines.distance_axis();
    for (std::size_t index = 0; index < series.size(); ++index) {
        lines.line(series[index], chart_palette[index]);
        frame.legend_entry(index, series[index].car_type, chart_palette[index]);
    }
    // Notes below the legend: what the lines leave out.
    double note_level = svg_frame::legend_level(series.size());
    if (hidden > 0) {
        frame.left_out_note(series.size(), hidden);
        note_level += 22;
    }
    if (beyond > 0) {
        frame.note(legend_left, note_level, std::to_string(beyond) + (beyond == 1 ? " figure" : " figures") + " off");
        frame.note(legend_left, note_level + 16, "the chart, drawn at its edge");
        note_level += 38;
    }
    if (std::any_of(series.begin(), series.end(), [](const chart_series& each) { return !each.marks.empty(); })) {
        frame.note(legend_left, note_level, "Marked at the bottom:");
        frame.note(legend_left, note_level + 16, std::string(mark_symbols[0]) + " top-up");
        frame.note(legend_left, note_level + 32, std::string(mark_symbols[1]) + " reading set aside");
        frame.note(legend_left, note_level + 48, std::string(mark_symbols[2]) + " fill not recorded");
    }
    if (figures == 0) {
        frame.note((plot_left + plot_right) / 2, (plot_top + plot_bottom) / 2,
                   "No consumption to draw yet: it takes two purchases of one car type.", "middle");
    }
    frame.close();
}
