#pragma once

#include "reading/tables/held_rows.hpp"
#include "reading/tables/table_layout.hpp"
#include "record_format/calendar_date.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The dates of a table beyond those one cell shows alone: six digits year
// first ("210304"), which only the values of their column prove, and a
// date split over columns of its day, month and year.

// Six digits of year, month and day: "210304" is 4 March 2021, a year 00
// to 68 being 2000 to 2068 and 69 to 99 1969 to 1999. Nothing when it is
// no day of the calendar.
std::optional<calendar_date> six_digit_date(std::string_view text);

// A date over three cells: its day, its month (a number or a word, "März")
// and its year (four digits or two). Nothing when it is no day.
std::optional<calendar_date> split_cells_date(std::string_view day, std::string_view month, std::string_view year);

// Whether the values of a column prove six digits year first: each filled
// cell is six digits and a day so, the days go one way from row to row
// (nine steps in ten, of at least two), and no other order of the pairs of
// digits, day or month first, is days that go one way as well.
bool proves_six_digit_dates(const held_rows& rows, std::size_t first_row, std::size_t column);

// The day a row's fields name, read as `layout` says its dates are
// written: in its date column, or over the columns of its day, month and
// year. Nothing when they name no day.
std::optional<calendar_date> date_of_fields(const std::vector<std::string_view>& fields, const table_layout& layout);
