/*
 * Measures the columns of a table in two passes over its held rows. decimal_marks_of settles which
 * decimal mark each column uses, and values_of_columns then reads the cells with those marks and
 * counts what they look like: numbers, days, marks, words or money. The order matters, because
 * "1,774" is a different number under a comma than under a point. Nothing is decided here about a
 * column's role; the counts are the evidence for it.
 */
#include "reading/tables/column_profile.hpp"

#include "reading/tables/cell_values.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/table_rows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Votes by column, not by cell, so a long column weighs no more than a short one. With "35,55" in
// one column and only "1,774" in another, the first shows a comma, the file's mark becomes a
// comma, and the second takes it over. If one column shows points and another commas, `file_mark`
// stays as given.
std::vector<char> decimal_marks_of(const held_rows& rows, std::size_t first_row, char& file_mark)
{
    std::size_t width = 0;
    for (std::size_t row = first_row; row < rows.size(); ++row) {
        width = std::max(width, rows.width(row));
    }
    std::vector<char> shown(width, '\0');
    std::size_t columns_of_points = 0;
    std::size_t columns_of_commas = 0;
    for (std::size_t column = 0; column < width; ++column) {
        std::size_t points = 0;
        std::size_t commas = 0;
        for (std::size_t row = first_row; row < rows.size(); ++row) {
            const decimal_evidence evidence = decimal_mark_shown(trimmed(rows.field(row, column)));
            points += evidence == decimal_evidence::point ? 1U : 0U;
            commas += evidence == decimal_evidence::comma ? 1U : 0U;
        }
        // True when exactly one of the two marks was seen; a column with both proves nothing and
        // is left at '\0'.
        if ((points > 0) != (commas > 0)) {
            shown[column] = points > 0 ? '.' : ',';
            (points > 0 ? columns_of_points : columns_of_commas) += 1;
        }
    }
    if ((columns_of_points > 0) != (columns_of_commas > 0)) {
        file_mark = columns_of_points > 0 ? '.' : ',';
    }
    // Runs after the file's mark is settled, since the undecided columns take that mark.
    for (char& mark : shown) {
        mark = mark == '\0' ? file_mark : mark;
    }
    return shown;
}

namespace {

// Digits after the decimal mark of a number as typed.
int decimals_of(std::string_view text, char mark)
{
    // The last mark counts and the digits end at the first other character, so "72,17 EUR" gives 2
    // with a comma.
    const std::size_t at = text.rfind(mark);
    if (at == std::string_view::npos) {
        return 0;
    }
    int digits = 0;
    for (std::size_t index = at + 1; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index) {
        ++digits;
    }
    return digits;
}

// Looks for the signs by their UTF-8 bytes and the codes in capitals; a cell showing several is
// told by the first test that matches, euro before pound before dollar.
money_sign money_in(std::string_view cell)
{
    if (cell.find("\xE2\x82\xAC") != std::string_view::npos || cell.find("EUR") != std::string_view::npos) {
        return money_sign::euro;
    }
    if (cell.find("\xC2\xA3") != std::string_view::npos || cell.find("GBP") != std::string_view::npos) {
        return money_sign::pound;
    }
    if (cell.find('$') != std::string_view::npos) {
        return money_sign::dollar;
    }
    return money_sign::none;
}

}  // namespace

// Each column gets one entry per row in `values` and `decimals`, blank cells included, so entry i
// belongs to row first_row + i in all columns and they can be compared row by row.
std::vector<column_values> values_of_columns(const held_rows& rows, std::size_t first_row, std::size_t width,
                                             const std::vector<char>& marks)
{
    // The count of distinct texts stops here, so 32 means 32 or more, and the linear search below
    // stays short.
    constexpr std::size_t distinct_counted = 32;
    std::vector<column_values> columns(width);
    for (std::size_t column = 0; column < width; ++column) {
        column_values& each = columns[column];
        const char mark = column < marks.size() ? marks[column] : '.';
        std::vector<std::string_view> seen;
        for (std::size_t row = first_row; row < rows.size(); ++row) {
            const std::string_view cell = trimmed(rows.field(row, column));
            double value = std::numeric_limits<double>::quiet_NaN();
            int decimals = 0;
            if (!cell.empty()) {
                ++each.filled;
                exact_decimal exact;
                if (read_cell_number(cell, mark, value, exact)) {
                    ++each.numbers;
                    decimals = decimals_of(cell, mark);
                    each.whole_numbers += decimals == 0 ? 1U : 0U;
                } else {
                    // Whatever a failed read left in `value` is dropped, so NaN marks the rows
                    // without a number.
                    value = std::numeric_limits<double>::quiet_NaN();
                }
                // Both orders are tried to see which the cell rules out: "14.03.2024" reads only
                // day first, "3/14/14" only month first, and "03/04/2024" both ways, which proves
                // neither.
                const bool day_first = read_cell_date(cell, date_order::day_first).has_value();
                const bool month_first = read_cell_date(cell, date_order::month_first).has_value();
                each.dates += day_first || month_first ? 1U : 0U;
                each.day_first_only += day_first && !month_first ? 1U : 0U;
                each.month_first_only += month_first && !day_first ? 1U : 0U;
                if (day_first || month_first) {
                    const std::optional<date_parts> parts = split_date(day_part(cell));
                    // A first run of four digits is a year in front, as in "2024-12-23", and says
                    // nothing about the order of day and month.
                    each.year_last += parts && parts->count == 3 && parts->runs[0].length != 4 ? 1U : 0U;
                }
                each.fill_words += fill_word(cell).has_value() ? 1U : 0U;
                each.marks += says_full(cell).has_value() ? 1U : 0U;
                each.unknowns += unknown_cell(cell) ? 1U : 0U;
                // The first sign found in the column stands for all of it.
                if (each.money == money_sign::none) {
                    each.money = money_in(cell);
                }
                if (seen.size() < distinct_counted && std::find(seen.begin(), seen.end(), cell) == seen.end()) {
                    seen.push_back(cell);
                }
            }
            each.values.push_back(value);
            each.decimals.push_back(decimals);
        }
        each.distinct = seen.size();
    }
    return columns;
}
