#pragma once

#include "reading/tables/column_profile.hpp"
#include "reading/tables/header_words.hpp"
#include "reading/tables/held_rows.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Where a person's sheet keeps its dates, as its columns' words and values
// show: in the column whose values are dates, whatever its header (its
// header's word wins among several); else split over the columns of a
// day, a month and a year; else as six digits year first in the column
// the header names, where their values prove it.
struct sheet_dates {
    int column = -1;
    // The columns of the day, the month and the year.
    std::array<int, 3> split{-1, -1, -1};
    bool six_digits = false;
    // A column the header names the date that holds no date read, where
    // none is found: the line that refuses the sheet names it.
    int unread = -1;
    // What the values prove where the header does not say it.
    std::string proof;
};

// Of the columns no role has taken (`taken` false), unless --column chose
// one (`chosen`, -1 where it names none).
sheet_dates find_sheet_dates(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                             const std::vector<column_values>& columns, const std::vector<header_words>& words,
                             const std::vector<bool>& taken, std::optional<int> chosen);

// A column's first filled cell, as typed.
std::string_view first_filled(const held_rows& rows, std::size_t first_row, int column);
