#include "time_charts.hpp"

#include "figure_text.hpp"
#include "svg_frame.hpp"
#include "xml_text.hpp"

#include <algorithm>
#include <ostream>
#include <string>

using namespace chart_layout;

namespace {

constexpr std::string_view other_colour = "#999999";

// How wide a slot is across the plot, and where its middle lies.
double slot_width(const spending_over_time& spending)
{
    return (plot_right - plot_left) / static_cast<double>(std::max<std::size_t>(spending.slot_count, 1));
}

double slot_middle(const spending_over_time& spending, std::size_t slot)
{
    return plot_left + slot_width(spending) * (static_cast<double>(slot) + 0.5);
}

void time_axis(svg_frame& frame, const spending_over_time& spending)
{
    for (const time_tick& tick : time_ticks(spending, 8)) {
        frame.bottom_tick(slot_middle(spending, tick.slot), tick.label);
    }
    frame.plot_edges(spending.by_year ? "year of purchase" : "month of purchase");
}

}  // namespace

void write_cost_chart(std::ostream& output, const spending_over_time& spending)
{
    const std::string period = spending.by_year ? "year" : "month";
    std::vector<double> totals(spending.slot_count, 0.0);
    for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
        for (const spending_over_time::car& car : spending.cars) {
            totals[slot] += car.cost[slot];
        }
        totals[slot] += spending.other_cost.empty() ? 0 : spending.other_cost[slot];
    }
    const double highest = totals.empty() ? 0 : *std::max_element(totals.begin(), totals.end());
    svg_frame frame(output, svg_placement::in_page, "Cost of fuel per " + period,
                    "What fuel cost in each " + period + ", a bar stacked by car type.");
    frame.value_axis(round_axis(highest, 6), "cost per " + period);
    const double bar_width = std::max(slot_width(spending) * 0.8, 0.5);
    for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
        double stacked = 0;
        const auto segment = [&](double cost, std::string_view colour, std::string_view car_type) {
            if (!(cost > 0)) {
                return;
            }
            const double top = frame.y(stacked + cost);
            const double bottom = frame.y(stacked);
            stacked += cost;
            output << "<rect x=\"" << coordinate(slot_middle(spending, slot) - bar_width / 2) << "\" y=\""
                   << coordinate(top) << "\" width=\"" << coordinate(bar_width) << "\" height=\""
                   << coordinate(bottom - top) << "\" fill=\"" << colour << "\"><title>" << spending.slot_name(slot)
                   << ", " << escape_for_xml(car_type) << ": " << rounded_figure(cost, 2) << "</title></rect>\n";
        };
        for (std::size_t index = 0; index < spending.cars.size(); ++index) {
            segment(spending.cars[index].cost[slot], chart_palette[index], spending.cars[index].car_type);
        }
        if (!spending.other_cost.empty()) {
            segment(spending.other_cost[slot], other_colour, "other car types");
        }
    }
    time_axis(frame, spending);
    for (std::size_t index = 0; index < spending.cars.size(); ++index) {
        frame.legend_entry(index, spending.cars[index].car_type, chart_palette[index], svg_frame::swatch::square);
    }
    if (spending.other_car_types > 0) {
        frame.legend_entry(spending.cars.size(), counted_car_types(spending.other_car_types, "other"), other_colour,
                           svg_frame::swatch::square);
    }
    if (spending.slot_count == 0) {
        frame.note((plot_left + plot_right) / 2, (plot_top + plot_bottom) / 2, "No dated purchase to draw.", "middle");
    }
    frame.close();
}

void write_price_chart(std::ostream& output, const spending_over_time& spending)
{
    const std::string period = spending.by_year ? "year" : "month";
    double lowest = 0;
    double highest = 0;
    for (const spending_over_time::car& car : spending.cars) {
        for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
            if (car.priced_litres[slot] > 0) {
                const double price = car.priced_cost[slot] / car.priced_litres[slot];
                lowest = highest == 0 ? price : std::min(lowest, price);
                highest = std::max(highest, price);
            }
        }
    }
    svg_frame frame(output, svg_placement::in_page, "Price per litre",
                    "The price paid per litre in each " + period + ", a line per car type.");
    // The prices' own span, so their movement shows.
    frame.value_axis(round_axis_between(lowest, highest, 6), "price per litre");
    for (std::size_t index = 0; index < spending.cars.size(); ++index) {
        const spending_over_time::car& car = spending.cars[index];
        output << "<g stroke=\"" << chart_palette[index] << "\" fill=\"" << chart_palette[index] << "\">\n"
               << "<polyline fill=\"none\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"";
        // Over five years of months the dots would crowd the line.
        const bool dotted = spending.slot_count <= 60;
        std::string dots;
        const char* separator = "";
        for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
            if (car.priced_litres[slot] > 0) {
                const std::string x = coordinate(slot_middle(spending, slot));
                const std::string y = coordinate(frame.y(car.priced_cost[slot] / car.priced_litres[slot]));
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
        frame.legend_entry(index, car.car_type, chart_palette[index]);
    }
    time_axis(frame, spending);
    if (spending.other_car_types > 0) {
        frame.left_out_note(spending.cars.size(), spending.other_car_types);
    }
    frame.close();
}
