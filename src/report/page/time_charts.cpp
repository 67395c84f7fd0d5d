/*
 * Draws two charts as SVG: stacked bars of cost and lines of price. Both first scan the data for
 * the range of the value axis, then open an svg_frame, set its axis, write their own shapes and
 * add the time axis and the legend before closing it. The shapes go straight to the stream the
 * frame was given, so the order of calls is the order of the elements. Bars, dots and ticks share
 * the same slot arithmetic and so line up.
 */
#include "page/time_charts.hpp"

#include "writing/unit_words.hpp"

#include "writing/figure_text.hpp"
#include "writing/svg_frame.hpp"
#include "writing/xml_text.hpp"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// How wide a slot is across the plot, and where its middle lies.
double slot_width(const chart_layout& layout, const spending_over_time& spending)
{
    // With no slots the width is divided by 1 instead of 0. A plot 600 wide with 12 slots gives 50
    // for each.
    return (layout.plot_right - layout.plot_left) / static_cast<double>(std::max<std::size_t>(spending.slot_count, 1));
}

double slot_middle(const chart_layout& layout, const spending_over_time& spending, std::size_t slot)
{
    // The half slot moves from the left edge to the middle: with slots 50 wide, slot 0 lies 25
    // right of plot_left and slot 2 lies 125.
    return layout.plot_left + slot_width(layout, spending) * (static_cast<double>(slot) + 0.5);
}

void time_axis(svg_frame& frame, const spending_over_time& spending)
{
    // The layout limits how many labels fit, so a narrow chart can ask for fewer ticks than a wide
    // one.
    for (const time_tick& tick : time_ticks(spending, frame.layout().bottom_ticks)) {
        frame.bottom_tick(slot_middle(frame.layout(), spending, tick.slot), tick.label);
    }
    frame.plot_edges(spending.by_year ? "year of purchase" : "month of purchase");
}

// A legend entry per car type drawn, and one for the others together.
chart_layout layout_for(bool narrow, const spending_over_time& spending)
{
    return chart_layout::for_width(narrow, spending.cars.size() + (spending.other_car_types > 0 ? 1 : 0));
}

}  // namespace

void write_cost_chart(std::ostream& output, const spending_over_time& spending, bool narrow)
{
    const std::string period = spending.by_year ? "year" : "month";
    // The height of each whole stack is summed before the frame is opened, because the value axis
    // must be set before frame.y can place a bar. Every car's cost needs an entry for each slot,
    // as it is indexed without a check.
    std::vector<double> totals(spending.slot_count, 0.0);
    for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
        for (const spending_over_time::car& car : spending.cars) {
            totals[slot] += car.cost[slot];
        }
        // An empty other_cost means there is nothing to add, and it must not be indexed.
        totals[slot] += spending.other_cost.empty() ? 0 : spending.other_cost[slot];
    }
    // For an empty range max_element returns the end, which may not be dereferenced.
    const double highest = totals.empty() ? 0 : *std::max_element(totals.begin(), totals.end());
    svg_frame frame(output, svg_placement::in_page, layout_for(narrow, spending), "Cost of fuel per " + period,
                    "What fuel cost in each " + period + ", a bar stacked by car type.");
    const chart_layout& layout = frame.layout();
    frame.subtitle("What fuel cost in each " + period + ", a bar stacked by car type; point at a bar for its sum.");
    frame.value_axis(round_axis(highest, 6), "cost per " + period);
    // A bar fills 80% of its slot, which leaves a gap to the next: 40 of 50. The lower limit of
    // 0.5 keeps bars visible when there are very many slots.
    const double bar_width = std::max(slot_width(layout, spending) * 0.8, 0.5);
    // Each car type's segments in one group of its colour, stacked on the
    // car types before it.
    std::vector<double> stacked(spending.slot_count, 0.0);
    // The calls share `stacked`, so their order is the order of the stack, from the bottom up.
    const auto segments = [&](const std::vector<double>& cost, std::size_t series, std::string_view car_type) {
        output << series_group(series);
        for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
            // Written as a negation so that a cost that is not a number is skipped too, along with
            // zero and negative ones.
            if (!(cost[slot] > 0)) {
                continue;
            }
            // SVG's y grows downwards, so the top edge has the smaller y and bottom - top is the
            // height. A cost of 30 on a stack of 50 reaches from 50 to 80 on the axis.
            const double top = frame.y(stacked[slot] + cost[slot]);
            const double bottom = frame.y(stacked[slot]);
            stacked[slot] += cost[slot];
            // A rect is placed by its left edge, hence half the bar's width off the middle. Its
            // title is what a browser shows when the bar is pointed at; the car type is free text
            // and has to be escaped there.
            output << "<rect x=\"" << coordinate(slot_middle(layout, spending, slot) - bar_width / 2) << "\" y=\""
                   << coordinate(top) << "\" width=\"" << coordinate(bar_width) << "\" height=\""
                   << coordinate(bottom - top) << "\" stroke=\"none\"><title>" << spending.slot_name(slot) << ", "
                   << escape_for_xml(car_type) << ": " << rounded_figure(cost[slot], 2) << "</title></rect>\n";
        }
        output << "</g>\n";
    };
    for (std::size_t index = 0; index < spending.cars.size(); ++index) {
        segments(spending.cars[index].cost, index, spending.cars[index].car_type);
    }
    if (!spending.other_cost.empty()) {
        // Drawn last, so the other car types lie on top of each stack.
        segments(spending.other_cost, svg_frame::other_series, "other car types");
    }
    time_axis(frame, spending);
    for (std::size_t index = 0; index < spending.cars.size(); ++index) {
        frame.legend_entry(index, spending.cars[index].car_type, index, svg_frame::swatch::square);
    }
    // The same condition as in layout_for, which counted this entry when the layout was chosen.
    if (spending.other_car_types > 0) {
        frame.legend_entry(spending.cars.size(), counted_car_types(spending.other_car_types, "other"),
                           svg_frame::other_series, svg_frame::swatch::square);
    }
    if (spending.slot_count == 0) {
        frame.note((layout.plot_left + layout.plot_right) / 2, (layout.plot_top + layout.plot_bottom) / 2,
                   "No dated purchase to draw.", "middle");
    }
    frame.close();
}

void write_price_chart(std::ostream& output, const spending_over_time& spending, const measure_units& units,
                       bool narrow)
{
    // The page's units; the prices are summed per litre.
    const auto price_of = [&units](double cost, double litres) { return *price_in(units, cost / litres); };
    const std::string unit_name(words_of(units).volume_singular);
    const std::string period = spending.by_year ? "year" : "month";
    // The range of the prices is found first, with the same price_of that later places the points,
    // so each point lies within it.
    double lowest = 0;
    double highest = 0;
    for (const spending_over_time::car& car : spending.cars) {
        for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
            // Guards the division in price_of: a slot without priced litres has no price.
            if (car.priced_litres[slot] > 0) {
                const double price = price_of(car.priced_cost[slot], car.priced_litres[slot]);
                // While highest is 0 no price has set the range yet, so the price becomes the
                // lowest; otherwise the initial 0 would win. Prices of 1.80, 1.70 and 1.90 end as
                // 1.70 to 1.90.
                lowest = highest == 0 ? price : std::min(lowest, price);
                highest = std::max(highest, price);
            }
        }
    }
    const std::string what = "The price paid per " + unit_name + " in each " + period + ", a line per car type.";
    svg_frame frame(output, svg_placement::in_page, layout_for(narrow, spending), "Price per " + unit_name, what);
    const chart_layout& layout = frame.layout();
    frame.subtitle(what);
    // The prices' own span, so their movement shows.
    frame.value_axis(round_axis_between(lowest, highest, 6), "price per " + unit_name);
    for (std::size_t index = 0; index < spending.cars.size(); ++index) {
        const spending_over_time::car& car = spending.cars[index];
        // The points attribute stays open here; the loop below fills it and the line after the
        // loop closes it.
        output << series_group(index) << "<polyline fill=\"none\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"";
        // Over five years of months the dots would crowd the line.
        const bool dotted = spending.slot_count <= 60;
        // The circles are collected while the points are written, since they can only follow once
        // the polyline element is closed.
        std::string dots;
        const char* separator = "";
        for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
            // A slot without a price adds no point, so the line runs straight from the price
            // before it to the next one.
            if (car.priced_litres[slot] > 0) {
                const std::string x = coordinate(slot_middle(layout, spending, slot));
                const std::string y = coordinate(frame.y(price_of(car.priced_cost[slot], car.priced_litres[slot])));
                output << separator << x << ',' << y;
                separator = " ";
                if (dotted) {
                    dots += "<circle cx=\"";
                    dots += x;
                    dots += "\" cy=\"";
                    dots += y;
                    dots += "\" r=\"3\" stroke=\"none\"/>\n";
                }
            }
        }
        output << "\"/>\n" << dots << "</g>\n";
        // The index picks the colour as in series_group above, so entry and line match.
        frame.legend_entry(index, car.car_type, index);
    }
    time_axis(frame, spending);
    // The other car types get no line in this chart, so a note counts them instead of a legend
    // entry.
    if (spending.other_car_types > 0) {
        frame.left_out_note(spending.cars.size(), spending.other_car_types);
    }
    frame.close();
}
