#include "calendar_date.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct date_case {
    std::string word;
    date_order order;
    std::int32_t expected;  // the day's key, or 0 when it is not read
    date_problem problem;
};

constexpr date_order dmy = date_order::day_first;
constexpr date_order mdy = date_order::month_first;
constexpr date_problem none = date_problem::none;
constexpr date_problem form = date_problem::unknown_form;
constexpr date_problem no_day = date_problem::no_such_day;

TEST(calendar_date, reads_the_forms_people_type)
{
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
    const std::vector<std::pair<std::string, std::optional<std::pair<std::int32_t, std::int32_t>>>> cases{
        {"2026-01-10", {{20260110, 20260110}}},
        {"2026-02", {{20260201, 20260228}}},
        {"2024-02", {{20240201, 20240229}}},
        {"2026", {{20260101, 20261231}}},
        {"2026-4-5", {{20260405, 20260405}}},
        {"2026-04-31", std::nullopt},
        {"2026-13", std::nullopt},
        {"26-01-10", std::nullopt},
        {"2026/01/10", std::nullopt},
        {"2026-01-10-", std::nullopt},
        {"0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<date_span> span = read_range_date(text);
        ASSERT_EQ(span.has_value(), expected.has_value()) << text;
        if (span) {
            EXPECT_EQ(span->first.key(), expected->first) << text;
            EXPECT_EQ(span->last.key(), expected->second) << text;
        }
    }
}

}  // namespace
