#include "purchase_rows.hpp"

#include <istream>
#include <ostream>

purchase_rows::purchase_rows(std::ostream& output, figure_style style, economy_unit unit, bool rereadable)
    : output_(output), style_(style), unit_(unit), measuring_(style == figure_style::rounded && rereadable),
      table_(purchase_columns(unit))
{
    if (style_ == figure_style::full) {
        output_ << purchase_tsv_header(unit) << '\n';
    } else if (!measuring_) {
        // Columns as wide as a typical purchase needs, since the rows
        // cannot be measured first.
        table_.measure({"10000", "31/12/2026", "Station wagon", "999999.9", "100.00", "1000.00", "9999.9", "99.9",
                        "9.999"});
        table_.write_headings(output_);
    }
}

void purchase_rows::take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures)
{
    const std::vector<std::string> cells = purchase_cells(line_number, purchase, figures, style_, unit_);
    if (style_ == figure_style::full) {
        write_tsv_row(output_, cells);
    } else if (measuring_) {
        table_.measure(cells);
    } else {
        write_table_row(cells);
    }
}

void purchase_rows::write_table_row(const std::vector<std::string>& cells)
{
    table_.write_row(output_, cells);
    // A note below its row, from the date's column on.
    if (cells.size() > purchase_columns(unit_).size()) {
        output_ << std::string(table_.column_start(1), ' ') << cells.back() << '\n';
    }
}

void purchase_rows::finish(std::istream& record, std::uint64_t bytes_read, const purchase_selection& selection,
                           const code_page_words* words)
{
    if (!measuring_) {
        return;
    }
    record.clear();
    record.seekg(0);
    table_.write_headings(output_);
    // Only what the first pass saw: a line appended since has no width.
    report_pass second(
        selection, nullptr, [](std::uint64_t, const stored_purchase&, const purchase_figures&,
                               const std::optional<calendar_date>&) {},
        words,
        [this](std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
               const std::optional<calendar_date>&) {
            write_table_row(purchase_cells(line_number, purchase, figures, style_, unit_));
        });
    read_purchases(record, bytes_read, long_record_line::whole_date, second);
    second.finish();
}
