#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A day of the Gregorian calendar.
struct calendar_date {
    int year = 0;
    int month = 0;
    int day = 0;

    // A number that orders days as the calendar does: 20260110 for
    // 10 January 2026.
    std::int32_t key() const { return year * 10000 + month * 100 + day; }
};

// Days counted from 1 January 1970, so that days can be placed on an axis,
// and back.
std::int32_t day_number(const calendar_date& date);
calendar_date day_of_number(std::int32_t day);

// A day, a month (day 0) or a year (month 0) as ISO 8601 writes it:
// 2026-01-10, 2026-01, 2026.
std::string iso_date_text(int year, int month, int day);
std::string iso_date_text(const calendar_date& date);

// How a date with the year last is read: 03/04/26 is 3 April under
// day_first, 4 March under month_first.
enum class date_order { day_first, month_first };

enum class date_problem { none, unknown_form, no_such_day };

struct date_reading {
    calendar_date date;
    date_problem problem = date_problem::none;
};

// A run of digits, as a number and how many digits it had.
struct digit_run {
    int value = 0;
    std::size_t length = 0;
};

// Up to three runs of digits split by one separator, "/", "." or "-",
// the same each time: what a date is made of before it is read in an order.
struct date_parts {
    std::array<digit_run, 3> runs;
    std::size_t count = 0;
    char separator = 0;
};

// The parts of a date or a range argument; nothing when a part is empty or
// longer than five digits, or the text holds anything else.
std::optional<date_parts> split_date(std::string_view text);

// Reads a date as people type it: day, month and year separated by "/",
// "." or "-" (the same twice), day and month of one or two digits, the year
// of four digits or of two (00 to 68 are 2000 to 2068, 69 to 99 are 1969 to
// 1999); or year, month and day when the first part has four digits
// (2026-01-10). Only days the calendar has.
date_reading read_date(std::string_view word, date_order order);
// The same, of a date already split.
date_reading read_date_parts(const date_parts& parts, date_order order);

// Whether the word is written as ISO 8601 writes a day, YYYY-MM-DD, as
// other apps' exports write their dates (the day need not exist).
bool has_iso_day_form(std::string_view word);

// The first and the last day a range argument covers: YYYY-MM-DD is that
// day, YYYY-MM the whole month, YYYY the whole year, and a day as the
// record file writes it (read in `order`) that day. A problem when the text
// is no such date.
struct date_span {
    calendar_date first;
    calendar_date last;
};
struct range_date_reading {
    date_span span;
    date_problem problem = date_problem::none;
};
range_date_reading read_range_date(std::string_view text, date_order order);
