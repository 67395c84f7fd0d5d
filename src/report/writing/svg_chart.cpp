#include "svg_chart.hpp"

#include "axis_ticks.hpp"
#include "utf8_decoding.hpp"
#include "xml_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

namespace {

constexpr double width = 960;
constexpr double height = 540;
constexpr double plot_left = 80;
constexpr double plot_top = 70;
constexpr double plot_right = 730;
constexpr double plot_bottom = 470;
constexpr double legend_left = 750;

// Colours that stay apart for most kinds of colour vision; more car types
// than colours would make lines that cannot be told apart.
constexpr std::array<std::string_view, 10> palette{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                                   "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
constexpr std::size_t longest_legend_name = 18;
// Below this many points a line shows its purchases as dots.
constexpr std::size_t dotted_points = 150;

std::string coordinate(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return {text, result.ptr};
}

// The car type as the legend shows it: at most a few dozen characters.
std::string legend_name(const std::string& car_type)
{
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < car_type.size() && characters < longest_legend_name) {
        at += decode_utf8(car_type, at).length;
        ++characters;
    }
    std::string name = escape_for_xml(std::string_view(car_type).substr(0, at));
    if (at < car_type.size()) {
        name += "\xE2\x80\xA6";  // an ellipsis
    }
    return name;
}

// Keeps, for every pixel column the line crosses, the lowest and the
// highest point in it, in their order: the line looks the same, with far
// fewer points.
std::vector<chart_point> thinned(const std::vector<chart_point>& points, double x_scale)
{
    if (points.size() <= 2 * static_cast<std::size_t>(plot_right - plot_left)) {
        return points;
    }
    std::vector<chart_point> kept;
    std::size_t start = 0;
    while (start < points.size()) {
        const double column = std::floor(points[start].distance_km * x_scale);
        std::size_t end = start;
        std::size_t lowest = start;
        std::size_t highest = start;
        while (end < points.size() && std::floor(points[end].distance_km * x_scale) == column) {
            lowest = points[end].economy < points[lowest].economy ? end : lowest;
            highest = points[end].economy > points[highest].economy ? end : highest;
            ++end;
        }
        kept.push_back(points[std::min(lowest, highest)]);
        if (lowest != highest) {
            kept.push_back(points[std::max(lowest, highest)]);
        }
        start = end;
    }
    return kept;
}

// The top of the economy axis: the largest figure, unless a few figures
// lie far above the rest (a partial fill logged as full, a mistyped
// reading); then a little above the 98th percentile.
double top_figure(const std::vector<chart_series>& series)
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
        return 1;
    }
    std::sort(figures.begin(), figures.end());
    const double largest = figures.back();
    const double usual = figures[figures.size() * 98 / 100];
    return largest > 2 * usual && usual > 0 ? usual * 1.2 : largest;
}

class chart_writer {
public:
    chart_writer(std::ostream& output, const axis_ticks& distance, const axis_ticks& economy, std::string_view unit_words)
        : output_(output), distance_(distance), economy_(economy), unit_words_(unit_words)
    {
    }

    double x(double distance_km) const
    {
        return plot_left + (plot_right - plot_left) * std::clamp(distance_km / distance_.top, 0.0, 1.0);
    }
    double y(double economy) const
    {
        return plot_bottom - (plot_bottom - plot_top) * std::clamp(economy / economy_.top, 0.0, 1.0);
    }

    void axes()
    {
        output_ << "<g font-size=\"12\" fill=\"#444\">\n";
        for (int tick = 0; tick <= economy_.tick_count; ++tick) {
            const std::string level = coordinate(y(economy_.step * tick));
            output_ << "<line x1=\"" << coordinate(plot_left) << "\" y1=\"" << level << "\" x2=\""
                    << coordinate(plot_right) << "\" y2=\"" << level << "\" stroke=\"#e4e4e4\"/>\n"
                    << "<text x=\"" << coordinate(plot_left - 8) << "\" y=\"" << level
                    << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << tick_label(economy_, tick)
                    << "</text>\n";
        }
        for (int tick = 0; tick <= distance_.tick_count; ++tick) {
            const std::string across = coordinate(x(distance_.step * tick));
            output_ << "<line x1=\"" << across << "\" y1=\"" << coordinate(plot_bottom) << "\" x2=\"" << across
                    << "\" y2=\"" << coordinate(plot_bottom + 5) << "\" stroke=\"#444\"/>\n"
                    << "<text x=\"" << across << "\" y=\"" << coordinate(plot_bottom + 20)
                    << "\" text-anchor=\"middle\">" << tick_label(distance_, tick) << "</text>\n";
        }
        output_ << "</g>\n"
                << "<path d=\"M" << coordinate(plot_left) << ' ' << coordinate(plot_top) << " V"
                << coordinate(plot_bottom) << " H" << coordinate(plot_right) << "\" fill=\"none\" stroke=\"#444\"/>\n"
                << "<text x=\"" << coordinate((plot_left + plot_right) / 2) << "\" y=\"" << coordinate(plot_bottom + 48)
                << "\" text-anchor=\"middle\">distance since the car type's first purchase (km)</text>\n"
                << "<text transform=\"translate(24 " << coordinate((plot_top + plot_bottom) / 2)
                << ") rotate(-90)\" text-anchor=\"middle\">" << unit_words_ << "</text>\n";
    }

    void line(const chart_series& series, std::string_view colour)
    {
        output_ << "<g stroke=\"" << colour << "\" fill=\"" << colour << "\">\n";
        if (series.average_economy) {
            double reach = 0;
            for (const chart_point& point : series.points) {
                reach = std::max(reach, point.distance_km);
            }
            const std::string level = coordinate(y(*series.average_economy));
            output_ << "<line x1=\"" << coordinate(x(0)) << "\" y1=\"" << level << "\" x2=\"" << coordinate(x(reach))
                    << "\" y2=\"" << level << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" opacity=\"0.45\"/>\n";
        }
        const std::vector<chart_point> points = thinned(series.points, (plot_right - plot_left) / distance_.top);
        // A dense line is drawn finer, so its neighbours still show.
        const bool dense = points.size() > dotted_points;
        output_ << "<polyline fill=\"none\" stroke-width=\"" << (dense ? "1" : "2")
                << "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t index = 0; index < points.size(); ++index) {
            output_ << (index > 0 ? " " : "") << coordinate(x(points[index].distance_km)) << ','
                    << coordinate(y(points[index].economy));
        }
        output_ << "\"/>\n";
        if (!dense) {
            for (const chart_point& point : points) {
                output_ << "<circle cx=\"" << coordinate(x(point.distance_km)) << "\" cy=\""
                        << coordinate(y(point.economy)) << "\" r=\"3\" stroke=\"none\"/>\n";
            }
        }
        output_ << "</g>\n";
    }

    void legend_entry(std::size_t place, const chart_series& series, std::string_view colour)
    {
        const double level = plot_top + 10 + 22 * static_cast<double>(place);
        output_ << "<line x1=\"" << coordinate(legend_left) << "\" y1=\"" << coordinate(level) << "\" x2=\""
                << coordinate(legend_left + 24) << "\" y2=\"" << coordinate(level) << "\" stroke=\"" << colour
                << "\" stroke-width=\"3\"/>\n"
                << "<text x=\"" << coordinate(legend_left + 32) << "\" y=\"" << coordinate(level)
                << "\" dominant-baseline=\"middle\">" << legend_name(series.car_type) << "</text>\n";
    }

    void note(double x_position, double y_position, const std::string& text, std::string_view anchor = "start")
    {
        output_ << "<text x=\"" << coordinate(x_position) << "\" y=\"" << coordinate(y_position)
                << "\" text-anchor=\"" << anchor << "\" fill=\"#666\" font-size=\"12\">" << text << "</text>\n";
    }

private:
    std::ostream& output_;
    axis_ticks distance_;
    axis_ticks economy_;
    std::string_view unit_words_;
};

}  // namespace

void write_svg_chart(std::ostream& output, std::vector<chart_series> series, economy_unit unit)
{
    // The car types with the most purchases get the lines; the rest are
    // counted in the legend.
    std::stable_sort(series.begin(), series.end(),
                     [](const chart_series& a, const chart_series& b) { return a.purchases > b.purchases; });
    const std::size_t hidden = series.size() > palette.size() ? series.size() - palette.size() : 0;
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
    const axis_ticks economy = round_axis(top_figure(series), 6);
    std::size_t above = 0;
    for (const chart_series& each : series) {
        above += static_cast<std::size_t>(std::count_if(each.points.begin(), each.points.end(), [&](const chart_point& point) {
            return point.economy > economy.top;
        }));
    }

    const std::string_view title =
        is_distance_per_fuel(unit) ? "Fuel economy per purchase" : "Fuel consumption per purchase";
    output << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
           << "\" viewBox=\"0 0 " << width << ' ' << height
           << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\" fill=\"#222\">\n"
           << "<title>" << title << "</title>\n"
           << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n"
           << "<text x=\"" << plot_left << "\" y=\"32\" font-size=\"20\" font-weight=\"bold\">" << title
           << "</text>\n";
    const std::string_view words = names_of(unit).words;
    chart_writer chart(output, distance, economy, words);
    chart.note(plot_left, 54,
               static_cast<char>(std::toupper(static_cast<unsigned char>(words.front()))) +
                   std::string(words.substr(1)) + " since the car type's previous purchase; dashed: its average.");
    chart.axes();
    for (std::size_t index = 0; index < series.size(); ++index) {
        chart.line(series[index], palette[index]);
        chart.legend_entry(index, series[index], palette[index]);
    }
    // Notes below the legend: what the lines leave out.
    double note_level = plot_top + 10 + 22 * static_cast<double>(series.size());
    if (hidden > 0) {
        chart.note(legend_left, note_level,
                   "and " + std::to_string(hidden) + " more car type" + (hidden == 1 ? "" : "s") + ", not drawn");
        note_level += 22;
    }
    if (above > 0) {
        chart.note(legend_left, note_level, std::to_string(above) + (above == 1 ? " figure" : " figures") + " above");
        chart.note(legend_left, note_level + 16, "the chart, drawn at its top");
    }
    if (figures == 0) {
        chart.note((plot_left + plot_right) / 2, (plot_top + plot_bottom) / 2,
                   "No consumption to draw yet: it takes two purchases of one car type.", "middle");
    }
    output << "</svg>\n";
}
