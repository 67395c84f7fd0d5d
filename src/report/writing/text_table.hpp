#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// An aligned table for a terminal: text columns to the left, figures to the
// right, two spaces between columns. A heading may have a unit, written on a
// second heading line below it, so columns stay narrow enough for a
// terminal of 80 columns. The cells must be safe to show (escaped) already;
// widths are counted in terminal columns.
class text_table {
public:
    struct column {
        std::string heading;
        std::string unit;
        bool figure = true;
        // A last column a row may leave out, headed only when a row
        // measured has it.
        bool optional = false;
    };

    explicit text_table(std::vector<column> columns);

    // Widens the columns to fit the row.
    void measure(const std::vector<std::string>& row);
    void write_headings(std::ostream& output) const;
    void write_row(std::ostream& output, const std::vector<std::string>& row) const;
    // Where column `index` starts, in terminal columns from the left.
    std::size_t column_start(std::size_t index) const;

private:
    std::vector<column> columns_;
    std::vector<std::size_t> widths_;
    std::size_t widest_row_ = 0;
};
