/*
 * Reads dates from text in two ways: read_date takes one full date in several forms, and
 * read_range_date takes a year, a month or a day and gives the first and last day it covers. Both
 * cut the text into runs of digits, let the lengths of the runs decide the form, and check the
 * result against the calendar. Failure is part of the result: a problem set in the reading, or no
 * span at all.
 */
#include "calendar_date.hpp"

#include <array>

namespace {

bool is_leap_year(int year)
{
    // So 2024 and 2000 are leap years and 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so callers must have checked that it is 1 to 12.
int days_in_month(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool is_day_of_calendar(const calendar_date& date)
{
    // The order matters: the month is tested before days_in_month is called with it.
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= days_in_month(date.year, date.month);
}

// A run of digits, as a number and how many digits it had.
struct digit_run {
    int value = 0;
    std::size_t length = 0;
};

// Takes the digits at the front of `text` (at most five: no date part
// needs more, and the value stays small).
digit_run take_digits(std::string_view& text)
{
    digit_run run;
    while (run.length < text.size() && run.length < 5 && text[run.length] >= '0' && text[run.length] <= '9') {
        run.value = run.value * 10 + (text[run.length] - '0');
        ++run.length;
    }
    // The caller's view moves past the digits: "2026-01" gives 2026 with length 4 and leaves
    // "-01". Without a digit in front the length is 0 and nothing is removed.
    text.remove_prefix(run.length);
    return run;
}

// Splits "A?B?C" with the same separator twice, from "/", "." or "-", in
// one pass: every date of a long file goes through here.
bool split_date(std::string_view text, std::array<digit_run, 3>& parts)
{
    std::size_t part = 0;
    char separator = 0;
    digit_run run;
    for (const char character : text) {
        // Characters below '0' wrap round to huge unsigned numbers, so the one comparison with 10
        // rules out those on either side of the digits.
        const unsigned digit = static_cast<unsigned char>(character) - unsigned{'0'};
        if (digit < 10) {
            // No part needs more than five digits, and the value stays small.
            if (++run.length > 5) {
                return false;
            }
            run.value = run.value * 10 + static_cast<int>(digit);
        } else if (run.length > 0 && part + 1 < parts.size() &&
                   (character == '/' || character == '.' || character == '-') &&
                   (separator == 0 || character == separator)) {
            // The first separator fixes the second, so "1/2.2026" is refused at the dot.
            separator = character;
            parts[part++] = run;
            run = {};
        } else {
            return false;
        }
    }
    // No separator follows the last part, so it is stored here. The length test below refuses a
    // text that ends in a separator, such as "1/2/".
    parts[part] = run;
    return part + 1 == parts.size() && run.length > 0;
}

bool one_or_two(const digit_run& run)
{
    return run.length == 1 || run.length == 2;
}

}  // namespace

date_reading read_date(std::string_view word, date_order order)
{
    std::array<digit_run, 3> parts;
    date_reading reading;
    if (!split_date(word, parts)) {
        reading.problem = date_problem::unknown_form;
        return reading;
    }
    calendar_date& date = reading.date;
    // Four digits in front can only be the year, so `order` plays no part in this form.
    if (parts[0].length == 4 && one_or_two(parts[1]) && one_or_two(parts[2])) {
        date = {parts[0].value, parts[1].value, parts[2].value};
    } else if (one_or_two(parts[0]) && one_or_two(parts[1]) && (parts[2].length == 2 || parts[2].length == 4)) {
        // Two digits up to 68 belong to the 2000s and the rest to the 1900s: 68 is 2068 and 69 is
        // 1969.
        const int year = parts[2].length == 4 ? parts[2].value
                         : parts[2].value <= 68 ? 2000 + parts[2].value
                                                : 1900 + parts[2].value;
        const bool day_first = order == date_order::day_first;
        // "3/4/26" is 3 April 2026 with the day first, and 4 March otherwise.
        date = {year, (day_first ? parts[1] : parts[0]).value, (day_first ? parts[0] : parts[1]).value};
    } else {
        reading.problem = date_problem::unknown_form;
        return reading;
    }
    if (!is_day_of_calendar(date)) {
        // The date keeps its parts even though no such day exists.
        reading.problem = date_problem::no_such_day;
    }
    return reading;
}

std::optional<date_span> read_range_date(std::string_view text)
{
    std::array<digit_run, 3> parts;
    std::size_t count = 0;
    while (count < parts.size()) {
        parts[count] = take_digits(text);
        const bool fits = count == 0 ? parts[count].length == 4 : one_or_two(parts[count]);
        if (!fits) {
            return std::nullopt;
        }
        ++count;
        // The text may end after any complete part. A hyphen at the end, as in "2026-", leads to
        // another round that finds no digits and fails.
        if (text.empty()) {
            break;
        }
        if (text.front() != '-' || count == parts.size()) {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    const int year = parts[0].value;
    // A year alone covers all its days; a month and a day, where given, narrow the span below.
    date_span span{{year, 1, 1}, {year, 12, 31}};
    if (count >= 2) {
        span.first.month = span.last.month = parts[1].value;
        if (span.first.month < 1 || span.first.month > 12) {
            return std::nullopt;
        }
        // Only after the month is checked, as it indexes the table. "2024-02" ends on the 29th.
        span.last.day = days_in_month(year, span.last.month);
    }
    if (count == 3) {
        span.first.day = span.last.day = parts[2].value;
    }
    // Refuses what the steps above let through, such as the year 0000 or "2026-02-30".
    if (!is_day_of_calendar(span.first) || !is_day_of_calendar(span.last)) {
        return std::nullopt;
    }
    return span;
}
