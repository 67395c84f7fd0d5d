/*
 * Turns figures into the cells, column lists and header lines of the summary, period and purchase
 * reports. The fuel, economy and price cells come from one shared helper, which picks the unit by
 * how the fuel is measured, and the style decides between rounded and full figures. Cells and
 * columns are matched by position alone, so a column added, moved or dropped in a list or header
 * needs the same change in the function that builds its cells.
 */
#include "writing/report_rows.hpp"

#include "console/terminal_text.hpp"
#include "writing/figure_text.hpp"
#include "writing/problem_text.hpp"
#include "writing/unit_words.hpp"

#include <ostream>
#include <utility>

namespace {

// Decimal places for people: readings and distances between them to the
// tenth of a kilometre (a car type's whole distance to the kilometre), fuel
// economy to the tenth, money and litres to the cent, a price per litre as
// a pump shows it.
constexpr int kilometre_places = 1;
// Whole kilometres are used by the summary and period rows; purchase rows use kilometre_places for
// their odometer and distance.
constexpr int total_kilometre_places = 0;
constexpr int litre_places = 2;
constexpr int money_places = 2;
constexpr int consumption_places = 1;
constexpr int price_places = 3;

// An absent value is passed on to the chosen formatter, so callers needn't test for one. `places`
// has no effect in the full style.
std::string figure(std::optional<double> value, int places, figure_style style)
{
    return style == figure_style::full ? full_figure(value) : rounded_figure(value, places);
}

// A figure of fuel sold by the kilogram, which the table names in its
// cell, as the column's heading names litres or gallons.
std::string in_kilograms(std::string text, std::string_view unit, figure_style style)
{
    // A lone dash gets no unit, and full figures get none either, so a script reads a bare number.
    if (style == figure_style::rounded && text != "-") {
        text += unit;
    }
    return text;
}

// The fuel, its economy and its price per unit: in the units asked for, or
// in kilograms for fuel sold so; none where a total adds fuels of both.
struct fuel_figures {
    std::string fuel;
    std::string economy;
    std::string price;
};

// Builds the three cells together so they can't disagree on the unit. The economy is written as
// handed in, so the caller must have converted it already; volume and price are converted here,
// and only for litres.
fuel_figures fuel_cells(fuel_measure measure, std::optional<double> fuel, std::optional<double> economy,
                        std::optional<double> price, figure_style style, const measure_units& units)
{
    switch (measure) {
    case fuel_measure::kilograms:
        return {in_kilograms(figure(fuel, litre_places, style), " kg", style),
                in_kilograms(figure(economy, consumption_places, style), " kg/100 km", style),
                in_kilograms(figure(price, price_places, style), "/kg", style)};
    case fuel_measure::mixed:
        // A sum of litres and kilograms has no meaning, so whatever was passed in is dropped and
        // all three cells are written as absent.
        return {figure(std::nullopt, litre_places, style), figure(std::nullopt, consumption_places, style),
                figure(std::nullopt, price_places, style)};
    case fuel_measure::litres:
        break;
    }
    // volume_in takes a plain number, so the optional is tested before it is read and an absent
    // amount stays absent.
    return {figure(fuel ? std::optional<double>(volume_in(units, *fuel)) : std::nullopt, litre_places, style),
            figure(economy, consumption_places, style),
            figure(price_in(units, price), price_places, style)};
}

// The car type and its figures, as the values of the summary and the rows
// of a period have them.
std::vector<std::string> figure_cells(const figure_row& row, figure_style style, const measure_units& units)
{
    // The row's economy and cost per 100 are not converted here, unlike its distance, volume and
    // price per litre, so they must already be in the unit the headings name.
    fuel_figures fuel = fuel_cells(row.fuel, row.litres, row.economy, row.price_per_litre, style, units);
    return {escape_for_terminal(row.car_type),
            std::to_string(row.purchases),
            figure(distance_in(units, row.distance_km), total_kilometre_places, style),
            std::move(fuel.fuel),
            figure(row.cost, money_places, style),
            std::move(fuel.economy),
            figure(row.cost_per_100, money_places, style),
            std::move(fuel.price)};
}

}  // namespace

// Ten names, in the order summary_tsv_cells fills them: the eight of figure_cells, then the lowest
// and the highest economy. The economy column's name is used three times, bare and with min_ and
// max_.
std::string summary_tsv_header(economy_unit unit, const measure_units& units)
{
    const std::string column(names_of(unit).column);
    const unit_words& words = words_of(units);
    return "car_type\tpurchases\t" + std::string(words.distance_column) + '\t' + std::string(words.volume_column) +
           "\tcost\t" + column + '\t' + std::string(names_of(unit).cost_column) + '\t' +
           std::string(words.price_column) + "\tmin_" + column + "\tmax_" + column;
}

// The period's name leads, then the eight names in the order of figure_cells, matching what
// period_cells puts together.
std::string period_tsv_header(economy_unit unit, const measure_units& units)
{
    const unit_words& words = words_of(units);
    return "period\tcar_type\tpurchases\t" + std::string(words.distance_column) + '\t' +
           std::string(words.volume_column) + "\tcost\t" + std::string(names_of(unit).column) + '\t' +
           std::string(names_of(unit).cost_column) + '\t' + std::string(words.price_column);
}

// A const at namespace scope would be private to this source file; the extern declaration in the
// header, included above, is what lets other files link to it.
const std::string_view total_name = "all car types";

std::string purchase_tsv_header(economy_unit unit, const measure_units& units, bool with_file)
{
    const unit_words& words = words_of(units);
    // The reading's column keeps its name in kilometres, as it always had.
    return std::string(with_file ? "file\t" : "") + "line\tdate\tcar_type\todometer" +
           (units.distance == distance_unit::km ? "" : "_mi") + '\t' + std::string(words.volume_column) +
           "\tcost\t" + std::string(words.distance_column) + '\t' + std::string(names_of(unit).column) + '\t' +
           std::string(words.price_column) + "\tnote";
}

// Each column holds its heading, a second heading line and whether it is a column of numbers. The
// two headed "cost" are told apart by the second line: the total has none, the other names its
// unit.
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
    fuel_figures fuel =
        fuel_cells(row.fuel, row.litres, row.economy, row.price_per_litre, figure_style::rounded, units);
    // With both ends known, the economy cell is built anew as average and range, for instance "7.1
    // (6.4-8.0)". That discards the cell fuel_cells made, so the kilogram unit has to be added
    // again, once, after the range. With either end missing, the plain cell stays.
    if (row.lowest_economy && row.highest_economy) {
        fuel.economy = rounded_figure(row.economy, consumption_places) + " (" +
                       rounded_figure(row.lowest_economy, consumption_places) + '-' +
                       rounded_figure(row.highest_economy, consumption_places) + ')' +
                       (row.fuel == fuel_measure::kilograms ? " kg/100 km" : "");
    }
    return {escape_for_terminal(row.car_type),
            std::to_string(row.purchases),
            rounded_figure(distance_in(units, row.distance_km), total_kilometre_places),
            std::move(fuel.fuel),
            rounded_figure(row.cost, money_places),
            std::move(fuel.economy),
            rounded_figure(row.cost_per_100, money_places),
            std::move(fuel.price)};
}

// The range goes in two columns of its own at the end, where summary_tsv_header names them min_
// and max_. They are pushed last because figure_cells is shared with the period rows, which have
// no range.
std::vector<std::string> summary_tsv_cells(const figure_row& row, const measure_units& units)
{
    std::vector<std::string> cells = figure_cells(row, figure_style::full, units);
    cells.push_back(full_figure(row.lowest_economy));
    cells.push_back(full_figure(row.highest_economy));
    return cells;
}

// Nine columns, the period first, for rows made by period_cells.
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
    // Dropping the period leaves eight columns, as many as period_table_cells gives. This holds
    // only while the period is the first column.
    columns.erase(columns.begin());
    return columns;
}

std::vector<std::string> period_table_cells(const figure_row& row, const measure_units& units)
{
    std::vector<std::string> cells = figure_cells(row, figure_style::rounded, units);
    // Indents the car type beneath the line naming its period. The two spaces are part of the
    // cell, so they count towards the column's width.
    cells.front().insert(0, "  ");
    return cells;
}

// The period goes in as given, without escaping, while the car type was escaped by figure_cells.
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
    // The file goes in front, where purchase_cells puts it too. That function decides from
    // `places`, not from this flag, so callers must pass true just when more than one file is
    // read, or headings and cells shift by one.
    if (with_file) {
        columns.insert(columns.begin(), {"file", "", false});
    }
    return columns;
}

std::vector<std::string> purchase_cells(std::uint64_t line_number, const stored_purchase& purchase,
                                        const purchase_figures& figures, figure_style style, economy_unit unit,
                                        const measure_units& units, const record_places* places)
{
    // With no places, or a single file, the line number is written as it came; with several, it is
    // translated to the line within its own file.
    const bool with_file = places != nullptr && places->files() > 1;
    const bool by_weight = purchase.by_weight;
    // Fuel sold by weight keeps its figure per 100 km, whatever economy unit was asked for,
    // because its cell is labelled kg/100 km; only litres are converted by in_unit. Unknown fuel
    // is passed as absent, so the stored quantity is not shown as if it were real.
    fuel_figures fuel = fuel_cells(by_weight ? fuel_measure::kilograms : fuel_measure::litres,
                                   purchase.fuel_known ? std::optional<double>(purchase.fuel_quantity) : std::nullopt,
                                   by_weight ? figures.litres_per_100km : in_unit(figures.litres_per_100km, unit),
                                   price_per_litre(purchase), style, units);
    std::vector<std::string> cells{
            std::to_string(with_file ? places->line_in_file(line_number) : line_number),
            escape_for_terminal(purchase.date),
            escape_for_terminal(purchase.car_type),
            figure(distance_in(units, purchase.odometer), kilometre_places, style),
            std::move(fuel.fuel),
            figure(purchase.cost_known ? std::optional<double>(purchase.total_cost) : std::nullopt, money_places,
                   style),
            figure(distance_in(units, figures.distance_km), kilometre_places, style),
            std::move(fuel.economy),
            std::move(fuel.price)};
    // The table leaves out an empty note; values always have the column.
    std::string note = slip_note(purchase, figures, line_words{places, line_number}, units);
    // A rounded row may thus end in one cell more than purchase_columns lists. That extra cell is
    // the note, which the table has no column for; in the full style the last cell is the note,
    // even when empty.
    if (!note.empty() || style == figure_style::full) {
        cells.push_back(std::move(note));
    }
    if (with_file) {
        cells.insert(cells.begin(), file_name_text(places->name(places->file_of(line_number))));
    }
    return cells;
}

// Cells go in as they are, so they must hold no tab or line feed, which would start a new column
// or row. An empty cell still gets its tab, which keeps later ones in place; an empty list gives a
// bare line feed.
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
