#pragma once

#include "writing/axis_ticks.hpp"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// Where a drawing's parts lie. Wide: 960 by 540, the legend right of the
// plot, as on a desktop's page and in a chart of its own. Narrow: 360 wide,
// for a phone's page, the legend under the plot, the value axis named above
// it and no text under 11 units, so that a phone 390 pixels wide shows every
// word at 11 pixels or more.
struct chart_layout {
    bool narrow = false;
    double width = 960;
    double height = 540;
    double plot_left = 80;
    double plot_top = 70;
    double plot_right = 730;
    double plot_bottom = 470;
    double legend_left = 750;
    double legend_top = 80;
    double legend_step = 22;
    double text_size = 12;  // of ticks, notes and the legend
    // How many ticks the bottom axis takes at the most.
    std::size_t bottom_ticks = 8;

    // Wide, or narrow with room for `legend_lines` lines of legend and
    // notes under the plot (the wide legend lies beside it).
    static chart_layout for_width(bool narrow, std::size_t legend_lines);
};

// Colours that stay apart for colour-blind readers (Okabe and Ito's set), in
// the order the car types with the most purchases get them; more car types
// than colours would make lines that cannot be told apart. On a dark page
// each is drawn in a lighter shade of it (chart_style).
extern const std::array<std::string_view, 8> chart_palette;
// The colour of the other car types together.
extern const std::string_view other_colour;

// The style a page gives its drawings: on a dark screen a dark background,
// light text and grid, and the series in shades that read on it; printed,
// as on paper. A drawing of its own carries it too.
extern const std::string_view chart_style;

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
    svg_frame(std::ostream& output, svg_placement placement, const chart_layout& layout, std::string_view title,
              std::string_view description);
    svg_frame(const svg_frame&) = delete;
    svg_frame& operator=(const svg_frame&) = delete;

    const chart_layout& layout() const { return layout_; }
    // A line under the title saying what the plot shows (`text` escaped
    // already); two lines where the drawing is narrow.
    void subtitle(const std::string& text);
    // The value axis: grid lines at its ticks, their labels, and `words`
    // naming it. Sets what y() maps.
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
    // The legend's entry at `place` (from the top): a swatch of the series
    // `series`'s colour (other_series for the other car types) and the car
    // type's name, shortened to a few dozen characters.
    static constexpr std::size_t other_series = 99;
    void legend_entry(std::size_t place, std::string_view car_type, std::size_t series, swatch shape = swatch::line);
    // Where the legend's line `place` goes, for notes below its entries.
    double legend_level(std::size_t place) const;
    // Below the legend's entries: how many car types have no line.
    void left_out_note(std::size_t place, std::size_t car_types);
    // Grey text; `text` must be escaped already.
    void note(double x, double y, const std::string& text, std::string_view anchor = "start");
    void close();

    std::ostream& output() { return output_; }

private:
    std::ostream& output_;
    chart_layout layout_;
    axis_ticks value_axis_;
};

// The opening of a series' group: its colour, and its class for the dark.
std::string series_group(std::size_t series);
