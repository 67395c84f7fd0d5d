/*
 * Turns one car type's summary or one purchase into a row of text cells, and writes such rows
 * tab-separated. Headers, table columns and cells are parallel lists matched only by position, so
 * a figure added, removed or moved in one must change in the others too. The measured figures go
 * through one helper, which picks full or rounded text; words from the record file are escaped
 * before they enter a cell.
 */
#include "report_rows.hpp"

#include "figure_text.hpp"
#include "terminal_text.hpp"

#include <ostream>

namespace {

// Decimal places for people: kilometres and fuel economy to the tenth,
// money and litres to the cent, a price per litre as a pump shows it.
constexpr int kilometre_places = 1;
constexpr int litre_places = 2;
constexpr int money_places = 2;
constexpr int consumption_places = 1;
constexpr int price_places = 3;

// `places` counts only in the rounded style; the full style ignores it. The value is optional so
// that figures a car type or purchase may lack, such as a consumption, take the same path as those
// it has.
std::string figure(std::optional<double> value, int places, figure_style style)
{
    return style == figure_style::full ? full_figure(value) : rounded_figure(value, places);
}

}  // namespace

const std::string_view summary_tsv_header =
    "car_type\tpurchases\tdistance_km\tlitres\tcost\tlitres_per_100km\tcost_per_100km\tprice_per_litre\t"
    "min_litres_per_100km\tmax_litres_per_100km";

const std::string_view purchase_tsv_header =
    "line\tdate\tcar_type\todometer\tlitres\tcost\tdistance_km\tlitres_per_100km\tprice_per_litre";

std::vector<text_table::column> summary_columns()
{
    // The flag is true for columns that hold numbers and false for words and dates.
    return {{"car type", false},     {"purchases", true}, {"distance km", true},   {"litres", true},
            {"cost", true},          {"L/100 km", true},  {"cost/100 km", true},   {"price/L", true},
            {"min L/100 km", true},  {"max L/100 km", true}};
}

std::vector<std::string> summary_cells(const car_summary& car, figure_style style)
{
    return {escape_for_terminal(car.car_type),
            std::to_string(car.purchases),
            figure(distance_km(car), kilometre_places, style),
            figure(car.litres.value(), litre_places, style),
            figure(car.cost.value(), money_places, style),
            figure(litres_per_100km(car), consumption_places, style),
            figure(cost_per_100km(car), money_places, style),
            figure(price_per_litre(car), price_places, style),
            figure(car.min_litres_per_100km, consumption_places, style),
            figure(car.max_litres_per_100km, consumption_places, style)};
}

std::vector<text_table::column> purchase_columns()
{
    return {{"line", true},   {"date", false},        {"car type", false}, {"odometer km", true}, {"litres", true},
            {"cost", true},   {"distance km", true},  {"L/100 km", true},  {"price/L", true}};
}

std::vector<std::string> purchase_cells(std::uint64_t line_number, const stored_purchase& purchase,
                                        const purchase_figures& figures, figure_style style)
{
    return {std::to_string(line_number),
            escape_for_terminal(purchase.date),
            escape_for_terminal(purchase.car_type),
            figure(purchase.odometer, kilometre_places, style),
            figure(purchase.fuel_quantity, litre_places, style),
            figure(purchase.total_cost, money_places, style),
            figure(figures.distance_km, kilometre_places, style),
            figure(figures.litres_per_100km, consumption_places, style),
            figure(figures.price_per_litre, price_places, style)};
}

// Cells go out as given, without quoting, so a tab or line feed inside one would read as a
// separator. An empty list gives a bare line feed.
void write_tsv_row(std::ostream& output, const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) {
            line += '\t';
        }
        line += cells[index];
    }
    line += '\n';
    output << line;
}
