/*
 * Writes one row per purchase in one of three ways: tab-separated values at once, table rows at
 * once in columns of preset width, or a table measured first. The constructor picks the way and,
 * for the first two, writes the header. For the third, take only measures, and finish writes the
 * headings and has the files read again for the rows, so finish has to follow the last take.
 */
#include "purchase_rows.hpp"

#include <istream>
#include <ostream>

purchase_rows::purchase_rows(std::ostream& output, figure_style style, economy_unit unit, const measure_units& units,
                             bool rereadable, const record_places& places, bool with_file)
    : output_(output), style_(style), unit_(unit), units_(units),
      measuring_(style == figure_style::rounded && rereadable), places_(places), with_file_(with_file),
      table_(purchase_columns(unit, units, with_file))
{
    if (style_ == figure_style::full) {
        output_ << purchase_tsv_header(unit, units, with_file) << '\n';
    } else if (!measuring_) {
        // Columns as wide as a typical purchase needs, since the rows
        // cannot be measured first.
        std::vector<std::string> typical{"10000",    "31/12/2026", "Station wagon", "999999.9", "100.00",
                                         "1000.00",  "9999.9",     "99.9",          "9.999"};
        if (with_file) {
            typical.insert(typical.begin(), "ostrelin.txt");
        }
        table_.measure(typical);
        table_.write_headings(output_);
    }
}

std::vector<std::string> purchase_rows::cells(std::uint64_t line_number, const stored_purchase& purchase,
                                              const purchase_figures& figures) const
{
    // A null pointer makes purchase_cells keep the running line number and leave out the file
    // cell.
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
    table_.write_row(output_, cells);
    // A note below its row, from the date's column on.
    if (cells.size() > purchase_columns(unit_, units_, with_file_).size()) {
        // Table rows get a cell beyond their columns only for a note, so ten cells against nine
        // columns mean that the last is one. The date is column 1, or 2 behind the file's.
        output_ << std::string(table_.column_start(with_file_ ? 2 : 1), ' ') << cells.back() << '\n';
    }
}

void purchase_rows::finish(record_files& files, const purchase_selection& selection, const code_page_words* words)
{
    if (!measuring_) {
        // The other two ways have written their rows already.
        return;
    }
    table_.write_headings(output_);
    // Only the last callback has work here: it builds each row anew and writes it into the
    // measured columns.
    report_pass second(
        selection, nullptr, [](std::uint64_t, const stored_purchase&, const purchase_figures&,
                               const std::optional<calendar_date>&) {},
        words,
        [this](std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
               const std::optional<calendar_date>&) { write_table_row(cells(line_number, purchase, figures)); });
    if (with_file_) {
        second.watch_copies(places_);
    }
    files.read_again(second, long_record_line::whole_date);
    second.finish();
}
