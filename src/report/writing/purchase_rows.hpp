#pragma once

#include "car_figures.hpp"
#include "record_files.hpp"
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
    // With several record files (`with_file`), each row names its file
    // and its line there, as `places` tells once the files are read.
    purchase_rows(std::ostream& output, figure_style style, economy_unit unit, const measure_units& units,
                  bool rereadable, const record_places& places, bool with_file);

    void take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures);
    // Writes the measured table from what the first pass read of `files`,
    // selecting and reading words as it did.
    void finish(record_files& files, const purchase_selection& selection, const code_page_words* words);

private:
    std::vector<std::string> cells(std::uint64_t line_number, const stored_purchase& purchase,
                                   const purchase_figures& figures) const;
    void write_table_row(const std::vector<std::string>& cells);

    std::ostream& output_;
    figure_style style_;
    economy_unit unit_;
    measure_units units_;
    bool measuring_;
    const record_places& places_;
    bool with_file_;
    text_table table_;
};
