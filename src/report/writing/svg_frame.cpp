#include "svg_frame.hpp"

#include "generator_mark.hpp"
#include "utf8_decoding.hpp"
#include "xml_text.hpp"

#include <algorithm>
#include <charconv>
#include <ostream>

using namespace chart_layout;

const std::array<std::string_view, 8> chart_palette{"#0072B2", "#E69F00", "#009E73", "#D55E00",
                                                    "#CC79A7", "#56B4E9", "#000000", "#F0E442"};

namespace {

constexpr std::size_t longest_legend_name = 18;

// The car type as the legend shows it: at most a few dozen characters.
std::string legend_name(std::string_view car_type)
{
    const std::size_t at = leading_characters_length(car_type, longest_legend_name);
    std::string name = escape_for_xml(car_type.substr(0, at));
    if (at < car_type.size()) {
        name += "\xE2\x80\xA6";  // an ellipsis
    }
    return name;
}

}  // namespace

std::string counted_car_types(std::size_t count, std::string_view which)
{
    return std::to_string(count) + ' ' + std::string(which) + (count == 1 ? " car type" : " car types");
}

std::string coordinate(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return {text, result.ptr};
}

svg_frame::svg_frame(std::ostream& output, svg_placement placement, std::string_view title,
                     std::string_view description)
    : output_(output)
{
    if (placement == svg_placement::document) {
        output_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << chart_generator_comment() << '\n';
    }
    output_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
            << "\" viewBox=\"0 0 " << width << ' ' << height
            << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\" fill=\"#222\" role=\"img\">\n"
            << "<title>" << title << "</title>\n"
            << "<desc>" << description << "</desc>\n"
            << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n"
            << "<text x=\"" << plot_left << "\" y=\"32\" font-size=\"20\" font-weight=\"bold\">" << title
            << "</text>\n";
}

void svg_frame::value_axis(const axis_ticks& axis, std::string_view words)
{
    value_axis_ = axis;
    output_ << "<g font-size=\"12\" fill=\"#444\">\n";
    for (int tick = 0; tick <= axis.tick_count; ++tick) {
        const std::string level = coordinate(y(axis.bottom + axis.step * tick));
        output_ << "<line x1=\"" << coordinate(plot_left) << "\" y1=\"" << level << "\" x2=\""
                << coordinate(plot_right) << "\" y2=\"" << level << "\" stroke=\"#e4e4e4\"/>\n"
                << "<text x=\"" << coordinate(plot_left - 8) << "\" y=\"" << level
                << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << tick_label(axis, tick) << "</text>\n";
    }
    output_ << "</g>\n"
            << "<text transform=\"translate(24 " << coordinate((plot_top + plot_bottom) / 2)
            << ") rotate(-90)\" text-anchor=\"middle\">" << words << "</text>\n";
}

double svg_frame::y(double value) const
{
    const double share = (value - value_axis_.bottom) / (value_axis_.top - value_axis_.bottom);
    return plot_bottom - (plot_bottom - plot_top) * std::clamp(share, 0.0, 1.0);
}

void svg_frame::bottom_tick(double x, const std::string& label)
{
    const std::string across = coordinate(x);
    output_ << "<line x1=\"" << across << "\" y1=\"" << coordinate(plot_bottom) << "\" x2=\"" << across
            << "\" y2=\"" << coordinate(plot_bottom + 5) << "\" stroke=\"#444\"/>\n"
            << "<text x=\"" << across << "\" y=\"" << coordinate(plot_bottom + 20)
            << "\" text-anchor=\"middle\" font-size=\"12\" fill=\"#444\">" << label << "</text>\n";
}

void svg_frame::plot_edges(std::string_view bottom_words)
{
    output_ << "<path d=\"M" << coordinate(plot_left) << ' ' << coordinate(plot_top) << " V"
            << coordinate(plot_bottom) << " H" << coordinate(plot_right) << "\" fill=\"none\" stroke=\"#444\"/>\n"
            << "<text x=\"" << coordinate((plot_left + plot_right) / 2) << "\" y=\"" << coordinate(plot_bottom + 48)
            << "\" text-anchor=\"middle\">" << bottom_words << "</text>\n";
}

void svg_frame::legend_entry(std::size_t place, std::string_view car_type, std::string_view colour, swatch shape)
{
    const double level = legend_level(place);
    if (shape == swatch::square) {
        constexpr double side = 12;
        output_ << "<rect x=\"" << coordinate(legend_left + 6) << "\" y=\"" << coordinate(level - side / 2)
                << "\" width=\"" << coordinate(side) << "\" height=\"" << coordinate(side) << "\" fill=\"" << colour
                << "\"/>\n";
    } else {
        output_ << "<line x1=\"" << coordinate(legend_left) << "\" y1=\"" << coordinate(level) << "\" x2=\""
                << coordinate(legend_left + 24) << "\" y2=\"" << coordinate(level) << "\" stroke=\"" << colour
                << "\" stroke-width=\"3\"/>\n";
    }
    output_ << "<text x=\"" << coordinate(legend_left + 32) << "\" y=\"" << coordinate(level)
            << "\" dominant-baseline=\"middle\">" << legend_name(car_type) << "</text>\n";
}

double svg_frame::legend_level(std::size_t place)
{
    return plot_top + 10 + 22 * static_cast<double>(place);
}

void svg_frame::left_out_note(std::size_t place, std::size_t car_types)
{
    note(legend_left, legend_level(place), "and " + counted_car_types(car_types, "more") + ", not drawn");
}

void svg_frame::note(double x, double y, const std::string& text, std::string_view anchor)
{
    output_ << "<text x=\"" << coordinate(x) << "\" y=\"" << coordinate(y) << "\" text-anchor=\"" << anchor
            << "\" fill=\"#666\" font-size=\"12\">" << text << "</text>\n";
}

void svg_frame::close()
{
    output_ << "</svg>\n";
}
