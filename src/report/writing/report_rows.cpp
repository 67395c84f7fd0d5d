#include "report_rows.hpp"

#include "figure_text.hpp"
#include "problem_text.hpp"
#include "terminal_text.hpp"
#include "unit_words.hpp"

#include <ostream>

namespace {

// Decimal places for people: readings and distances between them to the
// tenth of a kilometre (a car type's whole distance to the kilometre), fuel
// economy to the tenth, money and litres to the cent, a price per litre as
// a pump shows it.
constexpr int kilometre_places = 1;
constexpr int total_kilometre_places = 0;
constexpr int litre_places = 2;
constexpr int money_places = 2;
constexpr int consumption_places = 1;
constexpr int price_places = 3;

std::string figure(std::optional<double> value, int places, figure_style style)
{
    return style == figure_style::full ? full_figure(value) : rounded_figure(value, places);
}

// The car type and its figures, as the values of the summary and the rows
// of a period have them.
std::vector<std::string> figure_cells(const figure_row& row, figure_style style, const measure_units& units)
{
    return {escape_for_terminal(row.car_type),
            std::to_string(row.purchases),
            figure(distance_in(units, row.distance_km), total_kilometre_places, style),
            figure(volume_in(units, row.litres), litre_places, style),
            figure(row.cost, money_places, style),
            figure(row.economy, consumption_places, style),
            figure(row.cost_per_100, money_places, style),
            figure(price_in(units, row.price_per_litre), price_places, style)};
}

}  // namespace

std::string summary_tsv_header(economy_unit unit, const measure_units& units)
{
    const std::string column(names_of(unit).column);
    const unit_words& words = words_of(units);
    return "car_type\tpurchases\t" + std::string(words.distance_column) + '\t' + std::string(words.volume_column) +
           "\tcost\t" + column + '\t' + std::string(names_of(unit).cost_column) + '\t' +
           std::string(words.price_column) + "\tmin_" + column + "\tmax_" + column;
}

std::string period_tsv_header(economy_unit unit, const measure_units& units)
{
    const unit_words& words = words_of(units);
    return "period\tcar_type\tpurchases\t" + std::string(words.distance_column) + '\t' +
           std::string(words.volume_column) + "\tcost\t" + std::string(names_of(unit).column) + '\t' +
           std::string(names_of(unit).cost_column) + '\t' + std::string(words.price_column);
}

const std::string_view total_name = "all car types";

std::string purchase_tsv_header(economy_unit unit, const measure_units& units, bool with_file)
{
    const unit_words& words = words_of(units);
    // A reading keeps its column's name in kilometres, as it always had.
    return std::string(with_file ? "file\t" : "") + "line\tdate\tcar_type\todometer" +
           (units.distance == distance_unit::km ? "" : "_mi") + '\t' + std::string(words.volume_column) +
           "\tcost\t" + std::string(words.distance_column) + '\t' + std::string(names_of(unit).column) + '\t' +
           std::string(words.price_column) + "\tnote";
}

std::vector<text_table::column> summary_columns(economy_unit unit, const measure_units& units)
{
    const unit_words& words = words_of(units);
    return {{"car type", "", false},
            {"purchases", "", true},
            {"driven", std::string(words.distance), true},
            {std::string(words.volume), "", true},
            {"cost", "", true},
            {std::string(names_of(unit).heading), "average (range)", true},
            {"cost", std::string(names_of(unit).cost_unit), true},
            {"price", std::string(words.per_volume), true}};
}

std::vector<std::string> summary_table_cells(const figure_row& row, const measure_units& units)
{
    // The average with the per-purchase range it lies in: one column, so
    // the table fits a terminal of 80 columns.
    std::string consumption = rounded_figure(row.economy, consumption_places);
    if (row.lowest_economy && row.highest_economy) {
        consumption += " (" + rounded_figure(row.lowest_economy, consumption_places) + '-' +
                       rounded_figure(row.highest_economy, consumption_places) + ')';
    }
    return {escape_for_terminal(row.car_type),
            std::to_string(row.purchases),
            rounded_figure(distance_in(units, row.distance_km), total_kilometre_places),
            rounded_figure(volume_in(units, row.litres), litre_places),
            rounded_figure(row.cost, money_places),
            consumption,
            rounded_figure(row.cost_per_100, money_places),
            rounded_figure(price_in(units, row.price_per_litre), price_places)};
}

std::vector<std::string> summary_tsv_cells(const figure_row& row, const measure_units& units)
{
    std::vector<std::string> cells = figure_cells(row, figure_style::full, units);
    cells.push_back(full_figure(row.lowest_economy));
    cells.push_back(full_figure(row.highest_economy));
    return cells;
}

std::vector<text_table::column> period_columns(economy_unit unit, const measure_units& units)
{
    const unit_words& words = words_of(units);
    return {{"period", "", false},
            {"car type", "", false},
            {"purchases", "", true},
            {"driven", std::string(words.distance), true},
            {std::string(words.volume), "", true},
            {"cost", "", true},
            {std::string(names_of(unit).heading), "", true},
            {"cost", std::string(names_of(unit).cost_unit), true},
            {"price", std::string(words.per_volume), true}};
}

std::vector<text_table::column> period_table_columns(economy_unit unit, const measure_units& units)
{
    std::vector<text_table::column> columns = period_columns(unit, units);
    columns.erase(columns.begin());
    return columns;
}

std::vector<std::string> period_table_cells(const figure_row& row, const measure_units& units)
{
    std::vector<std::string> cells = figure_cells(row, figure_style::rounded, units);
    cells.front().insert(0, "  ");
    return cells;
}

std::vector<std::string> period_cells(const std::string& period, const figure_row& row, figure_style style,
                                      const measure_units& units)
{
    std::vector<std::string> cells = figure_cells(row, style, units);
    cells.insert(cells.begin(), period);
    return cells;
}

std::vector<text_table::column> purchase_columns(economy_unit unit, const measure_units& units, bool with_file)
{
    const unit_words& words = words_of(units);
    std::vector<text_table::column> columns{{"line", "", true},
                                            {"date", "", false},
                                            {"car type", "", false},
                                            {"odometer", std::string(words.distance), true},
                                            {std::string(words.volume), "", true},
                                            {"cost", "", true},
                                            {"distance", std::string(words.distance), true},
                                            {std::string(names_of(unit).heading), "", true},
                                            {"price", std::string(words.per_volume), true}};
    if (with_file) {
        columns.insert(columns.begin(), {"file", "", false});
    }
    return columns;
}

std::vector<std::string> purchase_cells(std::uint64_t line_number, const stored_purchase& purchase,
                                        const purchase_figures& figures, figure_style style, economy_unit unit,
                                        const measure_units& units, const record_places* places)
{
    const bool with_file = places != nullptr && places->files() > 1;
    std::vector<std::string> cells{
            std::to_string(with_file ? places->line_in_file(line_number) : line_number),
            escape_for_terminal(purchase.date),
            escape_for_terminal(purchase.car_type),
            figure(distance_in(units, purchase.odometer), kilometre_places, style),
            figure(volume_in(units, purchase.fuel_quantity), litre_places, style),
            figure(purchase.total_cost, money_places, style),
            figure(distance_in(units, figures.distance_km), kilometre_places, style),
            figure(in_unit(figures.litres_per_100km, unit), consumption_places, style),
            figure(price_in(units, price_per_litre(purchase)), price_places, style)};
    // The table leaves out an empty note; values always have the column.
    std::string note = slip_note(purchase, figures, line_words{places, line_number});
    if (!note.empty() || style == figure_style::full) {
        cells.push_back(std::move(note));
    }
    if (with_file) {
        cells.insert(cells.begin(), file_name_text(places->name(places->file_of(line_number))));
    }
    return cells;
}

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
