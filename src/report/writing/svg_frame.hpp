#pragma once

#include "axis_ticks.hpp"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

// What the report's charts share: a drawing 960 by 540 with a heading and a
// line saying what it shows, a plot with a value axis of round ticks on the
// left and an axis below, a legend on the right.
namespace chart_layout {
constexpr double width = 960;
constexpr double height = 540;
constexpr double plot_left = 80;
constexpr double plot_top = 70;
constexpr double plot_right = 730;
constexpr double plot_bottom = 470;
constexpr double legend_left = 750;
}  // namespace chart_layout

// Colours that stay apart for colour-blind readers (Okabe and Ito's set), in
// the order the car types with the most purchases get them; more car types
// than colours would make lines that cannot be told apart.
extern const std::array<std::string_view, 8> chart_palette;

// "1 other car type", "3 more car types".
std::string counted_car_types(std::size_t count, std::string_view which);

// A coordinate as the drawing writes it: to a tenth of a pixel.
std::string coordinate(double value);

// Whether a drawing is a document of its own or lies inside an HTML page
// (which takes no XML declaration).
enum class svg_placement { document, in_page };

class svg_frame {
public:
    // Opens the drawing; `description` says in words what it shows, for
    // readers who cannot see it.
    svg_frame(std::ostream& output, svg_placement placement, std::string_view title, std::string_view description);
    svg_frame(const svg_frame&) = delete;
    svg_frame& operator=(const svg_frame&) = delete;

    // The value axis: grid lines at its ticks, their labels, and `words`
    // up the side. Sets what y() maps.
    void value_axis(const axis_ticks& axis, std::string_view words);
    // The height in the drawing of `value` on the value axis, kept inside
    // the plot.
    double y(double value) const;
    // A tick below the plot at `x`, with its label.
    void bottom_tick(double x, const std::string& label);
    // The frame of the plot and `words` under the axis below.
    void plot_edges(std::string_view bottom_words);
    // How a legend entry shows its colour: a stroke, as the chart's lines
    // are drawn, or a square, as its bars are.
    enum class swatch { line, square };
    // The legend's entry at `place` (from the top): a swatch of `colour`
    // and the car type's name, shortened to a few dozen characters.
    void legend_entry(std::size_t place, std::string_view car_type, std::string_view colour,
                      swatch shape = swatch::line);
    // Where the legend's next line would go, for notes below it.
    static double legend_level(std::size_t place);
    // Below the legend's entries: how many car types have no line.
    void left_out_note(std::size_t place, std::size_t car_types);
    // Grey text; `text` must be escaped already.
    void note(double x, double y, const std::string& text, std::string_view anchor = "start");
    void close();

    std::ostream& output() { return output_; }

private:
    std::ostream& output_;
    axis_ticks value_axis_;
};
