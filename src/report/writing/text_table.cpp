/*
 * Lays out rows as aligned text in two passes: measure widens the columns over the rows, then
 * write_headings and write_row pad to those widths. The widths start from the headings and units,
 * so a table without rows still lines up its heading lines. A cell wider than its column is
 * written whole, so a row that was not measured first can push the rest of its line to the right.
 */
#include "writing/text_table.hpp"

#include "console/terminal_text.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

text_table::text_table(std::vector<column> columns) : columns_(std::move(columns))
{
    for (const column& each : columns_) {
        widths_.push_back(std::max(display_width(each.heading), display_width(each.unit)));
    }
}

void text_table::measure(const std::vector<std::string>& row)
{
    widest_row_ = std::max(widest_row_, row.size());
    for (std::size_t index = 0; index < row.size() && index < widths_.size(); ++index) {
        widths_[index] = std::max(widths_[index], display_width(row[index]));
    }
}

void text_table::write_headings(std::ostream& output) const
{
    std::vector<std::string> headings;
    std::vector<std::string> units;
    for (std::size_t index = 0; index < columns_.size(); ++index) {
        const column& each = columns_[index];
        // With a longest measured row of 4 cells, an optional column at index 4 ends the headings,
        // so measure has to see the rows before this runs.
        if (each.optional && index >= widest_row_) {
            break;
        }
        headings.push_back(each.heading);
        // An optional column without a unit leaves the unit line's end bare.
        if (!each.optional || !each.unit.empty()) {
            units.push_back(each.unit);
        }
    }
    write_row(output, headings);
    if (std::any_of(units.begin(), units.end(), [](const std::string& unit) { return !unit.empty(); })) {
        write_row(output, units);
    }
}

void text_table::write_row(std::ostream& output, const std::vector<std::string>& row) const
{
    std::string line;
    for (std::size_t index = 0; index < row.size() && index < columns_.size(); ++index) {
        const std::size_t width = display_width(row[index]);
        // The sizes are unsigned: without the test, a cell wider than its column would wrap round
        // to a huge padding.
        const std::string padding(widths_[index] > width ? widths_[index] - width : 0, ' ');
        // Judged by the row's own length, so a short row ending in text gets no trailing spaces.
        const bool last = index + 1 == row.size();
        if (index > 0) {
            line += "  ";
        }
        if (columns_[index].figure) {
            line += padding;
            line += row[index];
        } else {
            line += row[index];
            if (!last) {
                line += padding;
            }
        }
    }
    line += '\n';
    output << line;
}

std::size_t text_table::column_start(std::size_t index) const
{
    std::size_t start = 0;
    // Widths of 5 and 3 put column 2 at 5 + 2 + 3 + 2 = 12.
    for (std::size_t each = 0; each < index && each < widths_.size(); ++each) {
        start += widths_[each] + 2;
    }
    return start;
}
