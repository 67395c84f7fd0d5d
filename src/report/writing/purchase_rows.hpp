#pragma once

#include "car_figures.hpp"
#include "record_line.hpp"
#include "report_pass.hpp"
#include "report_rows.hpp"
#include "text_table.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>

// The rows of --each, one per purchase. Values go out as they are read. An
// aligned table needs every row's width before the first row: the pass that
// reads the file measures, and `finish` reads it again to write. Input that
// cannot be read twice (a pipe) gets columns as wide as a typical purchase
// needs; a wider cell pushes the rest of its row.
class purchase_rows {
public:
    purchase_rows(std::ostream& output, figure_style style, economy_unit unit, bool rereadable);

    void take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures);
    // Writes the measured table from the first `bytes_read` bytes of
    // `record`, which the first pass read, selecting and reading words as
    // it did.
    void finish(std::istream& record, std::uint64_t bytes_read, const purchase_selection& selection,
                const code_page_words* words);

private:
    void write_table_row(const std::vector<std::string>& cells);

    std::ostream& output_;
    figure_style style_;
    economy_unit unit_;
    bool measuring_;
    text_table table_;
};
