/*
 * Writes purchases as tab-separated rows at once in the full style, or as an aligned table in two
 * passes in the rounded style. For the table, take first only measures; when measured returns true
 * the caller gives the same purchases again, and they are written.
 */
#include "writing/purchase_rows.hpp"

#include <ostream>

purchase_rows::purchase_rows(std::ostream& output, figure_style style, economy_unit unit, const measure_units& units,
                             const record_places& places, bool with_file)
    : output_(output), style_(style), unit_(unit), units_(units), measuring_(style == figure_style::rounded),
      places_(places), with_file_(with_file), table_(purchase_columns(unit, units, with_file))
{
    if (style_ == figure_style::full) {
        output_ << purchase_tsv_header(unit, units, with_file) << '\n';
    }
}

std::vector<std::string> purchase_rows::cells(std::uint64_t line_number, const stored_purchase& purchase,
                                              const purchase_figures& figures) const
{
    return purchase_cells(line_number, purchase, figures, style_, unit_, units_, with_file_ ? &places_ : nullptr);
}

void purchase_rows::take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures)
{
    const std::vector<std::string> row = cells(line_number, purchase, figures);
    if (style_ == figure_style::full) {
        write_tsv_row(output_, row);
    } else if (measuring_) {
        table_.measure(row);
    } else {
        write_table_row(row);
    }
}

void purchase_rows::write_table_row(const std::vector<std::string>& cells)
{
    // A row with more cells than columns carries a note last.
    table_.write_row(output_, cells);
    // A note below its row, from the date's column on.
    if (cells.size() > purchase_columns(unit_, units_, with_file_).size()) {
        // The date stands one column further right when files are shown.
        output_ << std::string(table_.column_start(with_file_ ? 2 : 1), ' ') << cells.back() << '\n';
    }
}

bool purchase_rows::measured()
{
    if (!measuring_) {
        return false;
    }
    // Ends the first pass; a second call returns false.
    measuring_ = false;
    table_.write_headings(output_);
    return true;
}
