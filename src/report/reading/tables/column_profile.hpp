#pragma once

#include "reading/tables/header_words.hpp"
#include "reading/tables/held_rows.hpp"

#include <cstddef>
#include <vector>

// What the cells of each column of a table hold, over the rows held: what
// proves a column's decimal mark, and what a sheet's columns are proved by.

// Each column's decimal mark, and the file's: a mark the numbers of a
// column show (a point or a comma that groups no thousands), where they
// show only one; else the file's, which the columns show where they show
// only one, else `file_mark` as given. So in one file "35,55" and "1,774"
// both read with a decimal comma.
std::vector<char> decimal_marks_of(const held_rows& rows, std::size_t first_row, char& file_mark);

struct column_values {
    std::size_t filled = 0;
    // Cells that read as numbers in the column's mark, and of them those
    // without a fraction.
    std::size_t numbers = 0;
    std::size_t whole_numbers = 0;
    // Cells that read as days of the calendar, and of them those that read
    // so only day first, or only month first.
    std::size_t dates = 0;
    std::size_t day_first_only = 0;
    std::size_t month_first_only = 0;
    // Of them, those whose year is last: whose order of day and month tells.
    std::size_t year_last = 0;
    // Cells of an owner's marks: yes or no, 1 or 0, x; and in words, Full
    // or Partial.
    std::size_t marks = 0;
    std::size_t fill_words = 0;
    // Cells an owner left unknown: "unk", "?", "-".
    std::size_t unknowns = 0;
    // Distinct texts, counted up to a few: a car's names are few.
    std::size_t distinct = 0;
    // The money its cells show: "€75.32", "£1.42".
    money_sign money = money_sign::none;
    // Each row's number (NaN where none) and its digits after the mark.
    std::vector<double> values;
    std::vector<int> decimals;

    // Cells left unknown ("unk", "?") count for neither.
    bool mostly_numbers() const { return filled > unknowns && numbers * 10 >= (filled - unknowns) * 8; }
    bool mostly_dates() const { return filled > 0 && dates * 2 > filled; }
    bool mostly_marks() const { return filled >= 2 && marks * 10 >= filled * 9; }
};

std::vector<column_values> values_of_columns(const held_rows& rows, std::size_t first_row, std::size_t width,
                                             const std::vector<char>& marks);
