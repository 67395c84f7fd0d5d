/*
 * Writes the parts a drawing is made of as SVG text, each method sending its piece straight to the
 * stream. Nothing is held back or reordered, so the order of the calls is the order of the
 * elements, and later ones paint over earlier ones. The constructor opens the svg element and
 * close() ends it; in between, value_axis() has to come before y(), which maps by the axis stored
 * there. Positions come from the chart_layout copied at the start. Colours are written both as
 * attributes and as classes, so that chart_style can replace them on a dark screen.
 */
#include "writing/svg_frame.hpp"

#include "record_format/utf8_decoding.hpp"
#include "writing/generator_mark.hpp"
#include "writing/xml_text.hpp"

#include <algorithm>
#include <charconv>
#include <ostream>

// The index is the series number and also the number in its class, so reordering these means
// reordering the series rules in chart_style. Series 1, 5 and 7 have no rule there and keep these
// colours on a dark background.
const std::array<std::string_view, 8> chart_palette{"#0072B2", "#E69F00", "#009E73", "#D55E00",
                                                    "#CC79A7", "#56B4E9", "#000000", "#F0E442"};
const std::string_view other_colour = "#999999";

// CSS rules outrank the fill and stroke attributes written on the elements, so this block is
// enough to recolour a drawing, and outside a dark screen the attributes stand. The class names
// must match those the methods below write.
const std::string_view chart_style =
    "@media screen and (prefers-color-scheme: dark) {\n"
    "svg.chart { fill: #e6e6e6; }\n"
    ".chart .background { fill: #1e1e1e; }\n"
    ".chart .grid { stroke: #3a3a3a; }\n"
    ".chart .axis { stroke: #a6a6a6; }\n"
    ".chart .muted { fill: #b3b3b3; }\n"
    ".chart .series-0 { stroke: #5b9bff; fill: #5b9bff; }\n"
    ".chart .series-2 { stroke: #1cc195; fill: #1cc195; }\n"
    ".chart .series-3 { stroke: #f27d36; fill: #f27d36; }\n"
    ".chart .series-4 { stroke: #e39bc4; fill: #e39bc4; }\n"
    ".chart .series-6 { stroke: #e0e0e0; fill: #e0e0e0; }\n"
    "}\n";

// The wide layout is the struct's defaults and takes no account of legend_lines.
chart_layout chart_layout::for_width(bool narrow, std::size_t legend_lines)
{
    chart_layout layout;
    if (!narrow) {
        return layout;
    }
    layout.narrow = true;
    layout.width = 360;
    layout.plot_left = 48;
    layout.plot_top = 92;
    layout.plot_right = 350;
    layout.plot_bottom = 300;
    layout.legend_left = 8;
    layout.legend_top = 358;
    layout.legend_step = 18;
    layout.text_size = 11;
    layout.bottom_ticks = 4;
    // The legend lies at the foot, so the height grows with it: 3 lines sit at 358, 376 and 394,
    // and the drawing ends at 412, one step below the last.
    layout.height = layout.legend_top + layout.legend_step * static_cast<double>(legend_lines);
    return layout;
}

namespace {

constexpr std::size_t longest_legend_name = 18;
// What a narrow drawing's line under the title holds at the most.
constexpr std::size_t narrow_line_characters = 56;

// The car type as the legend shows it: at most a few dozen characters.
std::string legend_name(std::string_view car_type)
{
    // Cut before escaping, so that the limit counts the name's own characters and an entity such
    // as the one for an ampersand is not cut in two.
    const std::size_t at = leading_characters_length(car_type, longest_legend_name);
    std::string name = escape_for_xml(car_type.substr(0, at));
    if (at < car_type.size()) {
        name += "\xE2\x80\xA6";  // an ellipsis
    }
    return name;
}

// other_series gets a class without a dark rule, so its grey is the same on both backgrounds.
std::string series_class(std::size_t series)
{
    return series == svg_frame::other_series ? "other" : "series-" + std::to_string(series);
}

// other_series is 99, past the palette's 8 colours, and so falls to the grey without a case of its
// own.
std::string_view series_colour(std::size_t series)
{
    return series < chart_palette.size() ? chart_palette[series] : other_colour;
}

}  // namespace

// The caller closes the group. Shapes inside inherit both stroke and fill, so one meant as a bare
// outline has to set its own fill to none.
std::string series_group(std::size_t series)
{
    const std::string colour(series_colour(series));
    return "<g class=\"" + series_class(series) + "\" stroke=\"" + colour + "\" fill=\"" + colour + "\">\n";
}

std::string counted_car_types(std::size_t count, std::string_view which)
{
    return std::to_string(count) + ' ' + std::string(which) + (count == 1 ? " car type" : " car types");
}

std::string coordinate(double value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal sign is a point, as SVG needs: 12.34 becomes
    // 12.3 and 80 becomes 80.0.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return {text, result.ptr};
}

// The title and description are written as they come, so they must be escaped already. The stream
// is kept by reference and has to outlive the frame.
svg_frame::svg_frame(std::ostream& output, svg_placement placement, const chart_layout& layout,
                     std::string_view title, std::string_view description)
    : output_(output), layout_(layout)
{
    // An XML declaration is valid only at the very start of a document, so it goes out before
    // anything else, the generator comment included.
    if (placement == svg_placement::document) {
        output_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << chart_generator_comment() << '\n';
    }
    output_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart " << (layout_.narrow ? "narrow" : "wide")
            << "\" width=\"" << layout_.width << "\" height=\"" << layout_.height << "\" viewBox=\"0 0 "
            << layout_.width << ' ' << layout_.height
            << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\" fill=\"#222\" role=\"img\">\n"
            << "<title>" << title << "</title>\n"
            << "<desc>" << description << "</desc>\n";
    if (placement == svg_placement::document) {
        output_ << "<style>\n" << chart_style << "</style>\n";
    }
    // Painted first, as it would cover whatever was written before it.
    output_ << "<rect class=\"background\" width=\"" << layout_.width << "\" height=\"" << layout_.height
            << "\" fill=\"white\"/>\n";
    if (layout_.narrow) {
        output_ << "<text x=\"8\" y=\"22\" font-size=\"16\" font-weight=\"bold\">" << title << "</text>\n";
    } else {
        output_ << "<text x=\"" << layout_.plot_left << "\" y=\"32\" font-size=\"20\" font-weight=\"bold\">" << title
                << "</text>\n";
    }
}

void svg_frame::subtitle(const std::string& text)
{
    if (!layout_.narrow) {
        note(layout_.plot_left, 54, text);
        return;
    }
    // Broken at the last space that leaves the first line short enough.
    std::size_t first_end = text.size();
    // Lengths are in bytes of the escaped text. A space at index 56 still counts, as it leaves 56
    // before it; with no space up to there the text is cut at 56.
    if (text.size() > narrow_line_characters) {
        first_end = text.rfind(' ', narrow_line_characters);
        first_end = first_end == std::string::npos ? narrow_line_characters : first_end;
    }
    note(8, 42, text.substr(0, first_end));
    // The space broken at is dropped: with the break at 50, the second line starts at 51. That
    // line takes all the rest and is not broken again.
    if (first_end < text.size()) {
        note(8, 56, text.substr(first_end + (text[first_end] == ' ' ? 1 : 0)));
    }
}

void svg_frame::value_axis(const axis_ticks& axis, std::string_view words)
{
    // Stored before the loop, which places its grid lines through y().
    value_axis_ = axis;
    output_ << "<g class=\"muted\" font-size=\"" << layout_.text_size << "\" fill=\"#444\">\n";
    // Both ends get a line, so 5 steps make 6. Each level is multiplied out from the bottom rather
    // than added up, which keeps rounding errors from gathering.
    for (int tick = 0; tick <= axis.tick_count; ++tick) {
        const std::string level = coordinate(y(axis.bottom + axis.step * tick));
        output_ << "<line class=\"grid\" x1=\"" << coordinate(layout_.plot_left) << "\" y1=\"" << level << "\" x2=\""
                << coordinate(layout_.plot_right) << "\" y2=\"" << level << "\" stroke=\"#e4e4e4\"/>\n"
                << "<text x=\"" << coordinate(layout_.plot_left - (layout_.narrow ? 5 : 8)) << "\" y=\"" << level
                << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << tick_label(axis, tick) << "</text>\n";
    }
    output_ << "</g>\n";
    if (layout_.narrow) {
        output_ << "<text x=\"8\" y=\"" << coordinate(layout_.plot_top - 16) << "\" font-size=\"11\">" << words
                << "</text>\n";
    } else {
        output_ << "<text transform=\"translate(24 " << coordinate((layout_.plot_top + layout_.plot_bottom) / 2)
                << ") rotate(-90)\" text-anchor=\"middle\">" << words << "</text>\n";
    }
}

double svg_frame::y(double value) const
{
    // The axis must have a top different from its bottom, or this divides by zero.
    const double share = (value - value_axis_.bottom) / (value_axis_.top - value_axis_.bottom);
    // Heights in SVG grow downwards, hence the subtraction. On a wide plot with an axis from 0 to
    // 10, 5 lands at 470 - 400 * 0.5 = 270, and 12 is held at the top edge, 70.
    return layout_.plot_bottom - (layout_.plot_bottom - layout_.plot_top) * std::clamp(share, 0.0, 1.0);
}

// Here x is a position in the drawing, not a date or value, and is not kept inside the plot. The
// label is written unescaped.
void svg_frame::bottom_tick(double x, const std::string& label)
{
    const std::string across = coordinate(x);
    output_ << "<line class=\"axis\" x1=\"" << across << "\" y1=\"" << coordinate(layout_.plot_bottom) << "\" x2=\""
            << across << "\" y2=\"" << coordinate(layout_.plot_bottom + 5) << "\" stroke=\"#444\"/>\n"
            << "<text class=\"muted tick\" x=\"" << across << "\" y=\""
            << coordinate(layout_.plot_bottom + (layout_.narrow ? 17 : 20)) << "\" text-anchor=\"middle\" font-size=\""
            << layout_.text_size << "\" fill=\"#444\">" << label << "</text>\n";
}

void svg_frame::plot_edges(std::string_view bottom_words)
{
    // One stroke down the left side and along the bottom. Without the fill of none, the path would
    // inherit the drawing's text colour and be filled as a triangle.
    output_ << "<path class=\"axis\" d=\"M" << coordinate(layout_.plot_left) << ' ' << coordinate(layout_.plot_top)
            << " V" << coordinate(layout_.plot_bottom) << " H" << coordinate(layout_.plot_right)
            << "\" fill=\"none\" stroke=\"#444\"/>\n"
            << "<text x=\"" << coordinate((layout_.plot_left + layout_.plot_right) / 2) << "\" y=\""
            << coordinate(layout_.plot_bottom + (layout_.narrow ? 36 : 48)) << "\" text-anchor=\"middle\""
            << (layout_.narrow ? " font-size=\"11\"" : "") << '>' << bottom_words << "</text>\n";
}

// The car type is escaped here, by legend_name, so it must be passed raw, unlike the texts for
// note() and subtitle().
void svg_frame::legend_entry(std::size_t place, std::string_view car_type, std::size_t series, swatch shape)
{
    const double level = legend_level(place);
    const double left = layout_.legend_left;
    const std::string colour(series_colour(series));
    const std::string group = series_class(series);
    if (shape == swatch::square) {
        // Set in by 6, the 12 wide square is centred on the 24 units a line swatch takes, so names
        // line up at 32 beside either shape.
        constexpr double side = 12;
        output_ << "<rect class=\"" << group << "\" x=\"" << coordinate(left + 6) << "\" y=\""
                << coordinate(level - side / 2) << "\" width=\"" << coordinate(side) << "\" height=\""
                << coordinate(side) << "\" fill=\"" << colour << "\"/>\n";
    } else {
        output_ << "<line class=\"" << group << "\" x1=\"" << coordinate(left) << "\" y1=\"" << coordinate(level)
                << "\" x2=\"" << coordinate(left + 24) << "\" y2=\"" << coordinate(level) << "\" stroke=\"" << colour
                << "\" stroke-width=\"3\"/>\n";
    }
    output_ << "<text x=\"" << coordinate(left + 32) << "\" y=\"" << coordinate(level)
            << "\" dominant-baseline=\"middle\"" << (layout_.narrow ? " font-size=\"12\"" : "") << '>'
            << legend_name(car_type) << "</text>\n";
}

double svg_frame::legend_level(std::size_t place) const
{
    // Places count from 0 and give the middle of a line: on a wide drawing place 3 is at 70 + 10 +
    // 22 * 3 = 146.
    return (layout_.narrow ? layout_.legend_top : layout_.plot_top + 10) +
           layout_.legend_step * static_cast<double>(place);
}

// The note takes a legend place like an entry does, so a narrow layout's legend_lines has to count
// it too.
void svg_frame::left_out_note(std::size_t place, std::size_t car_types)
{
    note(layout_.legend_left, legend_level(place), "and " + counted_car_types(car_types, "more") + ", not drawn");
}

// The parameter y is a height in the drawing and hides the method y(); a value on the axis has to
// go through that method first.
void svg_frame::note(double x, double y, const std::string& text, std::string_view anchor)
{
    output_ << "<text class=\"muted\" x=\"" << coordinate(x) << "\" y=\"" << coordinate(y) << "\" text-anchor=\""
            << anchor << "\" fill=\"#666\" font-size=\"" << (layout_.narrow ? 11 : 12) << "\">" << text
            << "</text>\n";
}

// No destructor does this, so the caller must call it once, after its last part and with its
// groups closed.
void svg_frame::close()
{
    output_ << "</svg>\n";
}
