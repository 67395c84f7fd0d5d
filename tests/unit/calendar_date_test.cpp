/*
 * Checks how typed dates are read and how days are numbered. Both tables of cases run through one
 * loop each, which compares the problem first and the day only where none is expected, so refused
 * rows need no real day. The day-number test walks the calendar in order and uses read_date to
 * tell which days exist, so a mistake in read_date can make it fail too.
 */
#include "record_format/calendar_date.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The key is the date's digits as one number, year times 10000 plus month times 100 plus day: 13
// September 2015 is 20150913.
struct date_case {
    std::string word;
    date_order order;
    std::int32_t expected;  // the day's key, or 0 when it is not read
    date_problem problem;
};

constexpr date_order dmy = date_order::day_first;
constexpr date_order mdy = date_order::month_first;
constexpr date_problem none = date_problem::none;
// A word not shaped as a date gives this problem, as "13/09-15" does; one shaped right that names
// an impossible day, as "13/13/26", gives no_day.
constexpr date_problem form = date_problem::unknown_form;
constexpr date_problem no_day = date_problem::no_such_day;

TEST(calendar_date, reads_the_forms_people_type)
{
    // The 29 February rows pin the century rule: 2000 divides by 400 and has the day, 1900 does
    // not. The last row's first number is too large for 32 bits and must be refused, not wrapped
    // round.
    const std::vector<date_case> cases{
        {"13/09/15", dmy, 20150913, none},
        {"13.09.2015", dmy, 20150913, none},
        {"1-2-26", dmy, 20260201, none},
        {"1-2-26", mdy, 20260102, none},
        {"01/12/68", dmy, 20681201, none},  // 00 to 68 are this century
        {"01/12/69", dmy, 19691201, none},  // 69 to 99 the last
        {"2026-01-10", dmy, 20260110, none},
        {"2026-1-10", mdy, 20260110, none},  // year first reads the same either way
        {"2026/01/10", dmy, 20260110, none},
        {"29/02/2024", dmy, 20240229, none},
        {"29/02/2000", dmy, 20000229, none},
        {"31/04/26", dmy, 0, no_day},
        {"29/02/2025", dmy, 0, no_day},
        {"29/02/1900", dmy, 0, no_day},
        {"13/13/26", dmy, 0, no_day},
        {"13/01/26", mdy, 0, no_day},
        {"00/01/26", dmy, 0, no_day},
        {"1/1/1", dmy, 0, form},
        {"1/1/026", dmy, 0, form},
        {"13/09-15", dmy, 0, form},  // separators mixed
        {"13 09 15", dmy, 0, form},
        {"13/09/15/", dmy, 0, form},
        {"/09/15", dmy, 0, form},
        {"113/09/15", dmy, 0, form},
        {"2026-001-10", dmy, 0, form},
        {"tomorrow", dmy, 0, form},
        {"", dmy, 0, form},
        {"99999999999/1/1", dmy, 0, form},
    };
    for (const date_case& each : cases) {
        const date_reading reading = read_date(each.word, each.order);
        EXPECT_EQ(reading.problem, each.problem) << each.word;
        if (each.problem == none) {
            EXPECT_EQ(reading.date.key(), each.expected) << each.word;
        }
    }
}

TEST(calendar_date, a_range_argument_covers_its_day_month_or_year)
{
    struct range_case {
        std::string text;
        date_order order;
        date_problem problem;
        // The zeros let refused rows leave out both days.
        std::int32_t first = 0;
        std::int32_t last = 0;
    };
    // A missing day or month widens the span: "2024-02" ends on the 29th, "2026-02" on the 28th.
    const std::vector<range_case> cases{
        {"2026-01-10", dmy, none, 20260110, 20260110},
        {"2026-02", dmy, none, 20260201, 20260228},
        {"2024-02", dmy, none, 20240201, 20240229},
        {"2026", dmy, none, 20260101, 20261231},
        {"2026-4-5", mdy, none, 20260405, 20260405},
        // A day as the record file writes it, in the order --dates gives.
        {"01/03/2025", dmy, none, 20250301, 20250301},
        {"01/03/2025", mdy, none, 20250103, 20250103},
        {"13.09.15", dmy, none, 20150913, 20150913},
        {"2026/01/10", dmy, none, 20260110, 20260110},
        {"2025-02-30", dmy, no_day},
        {"2026-04-31", dmy, no_day},
        {"2026-13", dmy, no_day},
        {"31/04/2026", dmy, no_day},
        {"0000", dmy, no_day},
        {"2026-01-10-", dmy, form},
        {"March", dmy, form},
        {"", dmy, form},
    };
    for (const range_case& each : cases) {
        const range_date_reading reading = read_range_date(each.text, each.order);
        // A wrong problem ends the test here, so no span is taken from a refused reading.
        ASSERT_EQ(reading.problem, each.problem) << each.text;
        if (each.problem == none) {
            EXPECT_EQ(reading.span.first.key(), each.first) << each.text;
            EXPECT_EQ(reading.span.last.key(), each.last) << each.text;
        }
    }
}

// Days counted from 1970 place dates on a chart's axis: known days, and
// every day of four centuries there and back, one after the other.
TEST(day_number, counts_days_and_back)
{
    EXPECT_EQ(day_number({1970, 1, 1}), 0);
    EXPECT_EQ(day_number({1969, 12, 31}), -1);
    // Thirty years of 365 days, 7 leap days and the 60 days of January and February 2000 make
    // 11017.
    EXPECT_EQ(day_number({2000, 3, 1}), 11017);
    EXPECT_EQ(day_number({2026, 12, 14}), 20801);
    // One below the first day's number, so that 1 January 1900 passes the same check as the days
    // after it.
    std::int32_t previous = day_number({1900, 1, 1}) - 1;
    for (int year = 1900; year < 2300; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const calendar_date date{year, month, day};
                // Each month is tried up to 31 and impossible days are skipped. A real day wrongly
                // refused would leave a gap, and the next day's number would no longer be previous
                // + 1.
                if (read_date(iso_date_text(date), date_order::day_first).problem != date_problem::none) {
                    continue;
                }
                const std::int32_t number = day_number(date);
                ASSERT_EQ(number, previous + 1) << iso_date_text(date);
                const calendar_date back = day_of_number(number);
                ASSERT_EQ(back.key(), date.key()) << iso_date_text(date);
                previous = number;
            }
        }
    }
}

}  // namespace
