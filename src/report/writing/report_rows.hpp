#pragma once

#include "figures/car_figures.hpp"
#include "figures/figure_row.hpp"
#include "figures/fuel_economy.hpp"
#include "reading/measure_units.hpp"
#include "reading/record_places.hpp"
#include "record_format/record_line.hpp"
#include "writing/text_table.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// How figures are written: rounded for people, or in full for scripts.
enum class figure_style { rounded, full };

// Headings and column names name the units their figures are in: fuel
// economy's `unit`, and the distance and fuel's `units`.

// The summary: one row per car type; the table for people has fewer,
// rounded columns than the values for scripts.
std::vector<text_table::column> summary_columns(economy_unit unit, const measure_units& units);
std::vector<std::string> summary_table_cells(const figure_row& row, const measure_units& units);
std::string summary_tsv_header(economy_unit unit, const measure_units& units);
std::vector<std::string> summary_tsv_cells(const figure_row& row, const measure_units& units);

// One row per period and car type; the table for people adds a total row
// to a period of several car types, named by `total_name`.
std::vector<text_table::column> period_columns(economy_unit unit, const measure_units& units);
std::string period_tsv_header(economy_unit unit, const measure_units& units);
extern const std::string_view total_name;
std::vector<std::string> period_cells(const std::string& period, const figure_row& row, figure_style style,
                                      const measure_units& units);
// The table for people names each period on a line of its own, its car
// types' rows below it, so it fits 80 columns.
std::vector<text_table::column> period_table_columns(economy_unit unit, const measure_units& units);
std::vector<std::string> period_table_cells(const figure_row& row, const measure_units& units);

// One row per purchase, in file order; the table for people writes a
// purchase's note on a line of its own below its row, the values in a last
// column.
// With several record files (`places` holding more than one), a row names
// its file first and its line in that file.
std::vector<text_table::column> purchase_columns(economy_unit unit, const measure_units& units,
                                                 bool with_file = false);
std::string purchase_tsv_header(economy_unit unit, const measure_units& units, bool with_file = false);
std::vector<std::string> purchase_cells(std::uint64_t line_number, const stored_purchase& purchase,
                                        const purchase_figures& figures, figure_style style, economy_unit unit,
                                        const measure_units& units, const record_places* places = nullptr);

// A row of tab-separated values, ending in a line feed.
void write_tsv_row(std::ostream& output, const std::vector<std::string>& cells);
