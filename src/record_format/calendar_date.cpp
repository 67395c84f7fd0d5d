/*
 * Reads typed dates, turns days into day counts and back, and writes ISO text. Reading has two
 * stages: split_date cuts the text into runs of digits without judging them, then read_date_parts
 * decides from their lengths and the order which is year, month and day, and checks the calendar.
 * read_range_date handles year-first forms itself and hands the rest to read_date. Failures come
 * back as a problem beside the date, to be tested before the date is used.
 */
#include "record_format/calendar_date.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace {

bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool is_day_of_calendar(const calendar_date& date)
{
    // The month is tested before days_in_month is called, which would index outside its table for
    // month 0 or 13. Year 0 is refused too.
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= days_in_month(date.year, date.month);
}

}  // namespace

// Splits a date or a range argument into its parts, in one pass: every
// date of a long file goes through here. Nothing when a part is empty or
// longer than five digits (no part needs more, and the value stays small),
// or the text holds anything else.
std::optional<date_parts> split_date(std::string_view text)
{
    date_parts parts;
    digit_run run;
    for (const char character : text) {
        // A character below '0' wraps round to a huge unsigned value, so one comparison rejects
        // both sides of the digits.
        const unsigned digit = static_cast<unsigned char>(character) - unsigned{'0'};
        if (digit < 10) {
            if (++run.length > 5) {
                return std::nullopt;
            }
            run.value = run.value * 10 + static_cast<int>(digit);
        } else if (run.length > 0 && parts.count + 1 < parts.runs.size() &&
                   (character == '/' || character == '.' || character == '-') &&
                   (parts.separator == 0 || character == parts.separator)) {
            // Reached only after a digit and with two slots still free, so one is left for the run
            // that ends the text.
            parts.separator = character;
            parts.runs[parts.count++] = run;
            run = {};
        } else {
            return std::nullopt;
        }
    }
    // An empty text, or one ending in a separator such as 10/01/.
    if (run.length == 0) {
        return std::nullopt;
    }
    parts.runs[parts.count++] = run;
    return parts;
}

namespace {

bool one_or_two(const digit_run& run)
{
    return run.length == 1 || run.length == 2;
}

}  // namespace

// The civil calendar's days counted through eras of 400 years, each of
// 146097 days, its years starting in March so that the leap day is last.
std::int32_t day_number(const calendar_date& date)
{
    const int year = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: year -1 falls
    // in era -1, not 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int year_of_era = year - era * 400;
    // (153 * m + 2) / 5 gives the days before month m counted from March: 0 for March, 31 for
    // April, 61 for May.
    const int day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 1 January 1970 is day 135080 of era 4: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + day_of_era - 719468;
}

calendar_date day_of_number(std::int32_t day)
{
    const std::int32_t shifted = day + 719468;
    const std::int32_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int32_t day_of_era = shifted - era * 146097;
    // Leap days are taken out before dividing by 365. The last day of an era gives (146096 - 100 +
    // 4 - 1) / 365 = 399; without the last term it would be year 400.
    const std::int32_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Inverts the month formula of day_number: day 30 gives 152 / 153 = 0, March, and day 31 gives
    // 157 / 153 = 1, April.
    const std::int32_t month_index = (5 * day_of_year + 2) / 153;
    const int month = month_index < 10 ? month_index + 3 : month_index - 9;
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day_of_year - (153 * month_index + 2) / 5 + 1};
}

std::string iso_date_text(int year, int month, int day)
{
    // Written by hand: a log's every date may pass through here.
    const auto digits = [](std::string& text, int value, int width) {
        char buffer[16];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
        const auto length = static_cast<int>(result.ptr - buffer);
        if (value < 0) {
            text += '-';
        }
        // The padding counts digits without the sign: -5 at width 4 becomes -0005.
        text.append(static_cast<std::size_t>(std::max(0, width - length)), '0');
        text.append(buffer, result.ptr);
    };
    std::string text;
    text.reserve(10);
    digits(text, year, 4);
    if (month != 0) {
        text += '-';
        digits(text, month, 2);
        if (day != 0) {
            text += '-';
            digits(text, day, 2);
        }
    }
    return text;
}

std::string iso_date_text(const calendar_date& date)
{
    return iso_date_text(date.year, date.month, date.day);
}

date_reading read_date(std::string_view word, date_order order)
{
    const std::optional<date_parts> split = split_date(word);
    if (!split) {
        return {{}, date_problem::unknown_form};
    }
    return read_date_parts(*split, order);
}

date_reading read_date_parts(const date_parts& split, date_order order)
{
    date_reading reading;
    if (split.count != 3) {
        reading.problem = date_problem::unknown_form;
        return reading;
    }
    const std::array<digit_run, 3>& parts = split.runs;
    calendar_date& date = reading.date;
    // Four digits in front mean year first, whatever the order asked for.
    if (parts[0].length == 4 && one_or_two(parts[1]) && one_or_two(parts[2])) {
        date = {parts[0].value, parts[1].value, parts[2].value};
    } else if (one_or_two(parts[0]) && one_or_two(parts[1]) && (parts[2].length == 2 || parts[2].length == 4)) {
        const int year = parts[2].length == 4 ? parts[2].value
                         : parts[2].value <= 68 ? 2000 + parts[2].value
                                                : 1900 + parts[2].value;
        const bool day_first = order == date_order::day_first;
        date = {year, (day_first ? parts[1] : parts[0]).value, (day_first ? parts[0] : parts[1]).value};
    } else {
        reading.problem = date_problem::unknown_form;
        return reading;
    }
    // The date keeps its parts even when refused: 31/02/26 under day_first leaves 2026, 2, 31
    // beside no_such_day.
    if (!is_day_of_calendar(date)) {
        reading.problem = date_problem::no_such_day;
    }
    return reading;
}

bool has_iso_day_form(std::string_view word)
{
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') {
        return false;
    }
    for (std::size_t index = 0; index < 10; ++index) {
        if (index != 4 && index != 7 && (word[index] < '0' || word[index] > '9')) {
            return false;
        }
    }
    return true;
}

range_date_reading read_range_date(std::string_view text, date_order order)
{
    range_date_reading reading;
    const std::optional<date_parts> split = split_date(text);
    // A lone year has separator 0 and no later runs, so all_of over nothing is true and it stays
    // here. 2026/01/10 leaves for its separator, and read_date still accepts it; 2026/01 fails
    // there for want of a third part.
    if (!split || (split->separator != 0 && split->separator != '-') || split->runs[0].length != 4 ||
        !std::all_of(split->runs.begin() + 1, split->runs.begin() + static_cast<std::ptrdiff_t>(split->count),
                     one_or_two)) {
        // Not a year, a month or an ISO day: a day as the record file writes it.
        const date_reading day = read_date(text, order);
        reading.span = {day.date, day.date};
        reading.problem = day.problem;
        return reading;
    }
    const std::array<digit_run, 3>& parts = split->runs;
    const std::size_t count = split->count;
    const int year = parts[0].value;
    date_span& span = reading.span;
    // Starts as the whole year, which each further part narrows: 2026-02 ends as 1 to 28 February.
    span = {{year, 1, 1}, {year, 12, 31}};
    if (count >= 2) {
        span.first.month = span.last.month = parts[1].value;
        if (span.first.month < 1 || span.first.month > 12) {
            reading.problem = date_problem::no_such_day;
            return reading;
        }
        span.last.day = days_in_month(year, span.last.month);
    }
    if (count == 3) {
        span.first.day = span.last.day = parts[2].value;
    }
    // Catches a day past the month's end, such as 2026-02-30, and the year 0000.
    if (!is_day_of_calendar(span.first) || !is_day_of_calendar(span.last)) {
        reading.problem = date_problem::no_such_day;
    }
    return reading;
}
