/*
 * Turns the date cells of a row into a calendar day by one of three ways: separate day, month and
 * year cells, six digits, or the general cell reader. date_of_fields picks the way from the
 * layout, so that a table's rows are read alike. Six digits can fit several orders, so
 * proves_six_digit_dates tests a whole column against each order. Dates put together here from
 * numbers pass through checked, which turns away days that do not exist.
 */
#include "reading/tables/table_dates.hpp"

#include "reading/tables/cell_values.hpp"
#include "reading/tables/name_matching.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace {

bool all_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char each) { return each >= '0' && each <= '9'; });
}

// Callers check the digits and length first. At most four digits come here, so the sum cannot
// overflow.
int value_of(std::string_view digits)
{
    int value = 0;
    for (const char each : digits) {
        value = value * 10 + (each - '0');
    }
    return value;
}

// The count of digits decides, not the value: "21" becomes 2021 and "69" 1969, while four digits
// stand as written.
int full_year(std::string_view digits)
{
    const int year = value_of(digits);
    return digits.size() != 2 ? year : year <= 68 ? 2000 + year : 1900 + year;
}

// Writes the date as ISO text and reads it back, so that read_date alone decides which days exist.
std::optional<calendar_date> checked(const calendar_date& date)
{
    if (read_date(iso_date_text(date), date_order::day_first).problem != date_problem::none) {
        return std::nullopt;
    }
    return date;
}

// The three ways six digits are read as a day: year, month and day; day,
// month and year; month, day and year.
enum class pairs_order { year_first, day_first, month_first };

std::optional<calendar_date> six_digits_read(std::string_view text, pairs_order order)
{
    if (text.size() != 6 || !all_digits(text)) {
        return std::nullopt;
    }
    const std::string_view first = text.substr(0, 2);
    const int middle = value_of(text.substr(2, 2));
    const std::string_view last = text.substr(4, 2);
    // "210304" splits into 21, 03 and 04: year first gives 4 March 2021, day first 21 March 2004,
    // and month first nothing, as there is no month 21.
    switch (order) {
    case pairs_order::year_first:
        return checked({full_year(first), middle, value_of(last)});
    case pairs_order::day_first:
        return checked({full_year(last), middle, value_of(first)});
    case pairs_order::month_first:
        return checked({full_year(last), value_of(first), middle});
    }
    return std::nullopt;
}

// Whether every filled cell of the column is a day read in `order`, and
// the days go one way from row to row.
bool days_in_one_direction(const held_rows& rows, std::size_t first_row, std::size_t column, pairs_order order)
{
    std::size_t forward = 0;
    std::size_t back = 0;
    std::optional<std::int32_t> last;
    for (std::size_t row = first_row; row < rows.size(); ++row) {
        const std::string_view cell = trimmed(rows.field(row, column));
        if (cell.empty()) {
            continue;
        }
        const std::optional<calendar_date> day = six_digits_read(cell, order);
        if (!day) {
            return false;
        }
        // Rows of the same day are no step either way.
        if (last && day->key() != *last) {
            (day->key() > *last ? forward : back) += 1;
        }
        last = day->key();
    }
    const std::size_t steps = forward + back;
    // Nine in ten in whole numbers: of 10 steps one may go against the rest, while 9 or fewer must
    // all agree, since 8 * 10 is less than 9 * 9.
    return steps >= 2 && std::max(forward, back) * 10 >= steps * 9;
}

}  // namespace

std::optional<calendar_date> six_digit_date(std::string_view text)
{
    return six_digits_read(trimmed(text), pairs_order::year_first);
}

std::optional<calendar_date> split_cells_date(std::string_view day, std::string_view month, std::string_view year)
{
    day = trimmed(day);
    month = trimmed(month);
    year = trimmed(year);
    if (!all_digits(day) || day.size() > 2 || !all_digits(year) || (year.size() != 2 && year.size() != 4)) {
        return std::nullopt;
    }
    if (all_digits(month)) {
        return month.size() <= 2 ? checked({full_year(year), value_of(month), value_of(day)}) : std::nullopt;
    }
    // A month in words reads as the day, the month and the year written
    // in a row do.
    std::string written(day);
    written += ' ';
    written += month;
    written += ' ';
    written += year;
    return month_name_date(written);
}

bool proves_six_digit_dates(const held_rows& rows, std::size_t first_row, std::size_t column)
{
    // 210304, 210318, 210402 pass: year first they rise twice, day first they go from 2004 to 2018
    // and back to 2002, and month first they are no days.
    return days_in_one_direction(rows, first_row, column, pairs_order::year_first) &&
           !days_in_one_direction(rows, first_row, column, pairs_order::day_first) &&
           !days_in_one_direction(rows, first_row, column, pairs_order::month_first);
}

std::optional<calendar_date> date_of_fields(const std::vector<std::string_view>& fields, const table_layout& layout)
{
    // A role without a column, or a row too short to reach it, gives empty text instead of a read
    // past the end.
    const auto cell = [&](role what) {
        const int column = layout.column(what);
        return column >= 0 && static_cast<std::size_t>(column) < fields.size()
                   ? trimmed(fields[static_cast<std::size_t>(column)])
                   : std::string_view();
    };
    if (layout.has(role::day) && layout.has(role::month) && layout.has(role::year)) {
        return split_cells_date(cell(role::day), cell(role::month), cell(role::year));
    }
    if (layout.dates_six_digits) {
        return six_digit_date(cell(role::date));
    }
    return read_cell_date(cell(role::date), layout.dates);
}
