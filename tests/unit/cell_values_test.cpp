// The cells of tables as apps and spreadsheets write them: numbers with
// money, units and thousands, dates in their orders and in words, flags in
// the apps' languages, and the decimal mark a cell proves.
#include "reading/tables/cell_values.hpp"
#include "reading/tables/table_dates.hpp"
#include "record_format/number_text_form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lines = std::vector<std::string>;

// The expected text is the number as format_number writes it, without trailing zeros: "CHF 75.30"
// gives "75.3".
struct number_case {
    const char* text;
    char decimal_mark;
    const char* expected;  // the number read, or "none"
};

// Adds nothing to its base; it carries the parameter, so that each row runs and fails as a test of
// its own.
class cell_number : public testing::TestWithParam<number_case> {};

TEST_P(cell_number, reads_money_readings_and_quantities_as_the_apps_write_them)
{
    double value = 0;
    exact_decimal exact;
    const bool read = read_cell_number(GetParam().text, GetParam().decimal_mark, value, exact);
    // The value is looked at only after a successful read; a refused cell shows as "none".
    EXPECT_EQ(read ? format_number(value) : "none", GetParam().expected) << GetParam().text;
    if (read) {
        // A number that was read must come with its exact decimal too, not only the double.
        EXPECT_TRUE(exact.held) << GetParam().text;
    }
}

// The mark given settles cells that read both ways: "12.010" is 12010 under a comma, where the
// point groups thousands, while "3.259" under a point keeps its decimals. A cell that fits only
// the other mark is still read, as "41.26" is under a comma, because two digits cannot be a group
// of thousands. "1,2,3" fits neither.
INSTANTIATE_TEST_SUITE_P(
    table, cell_number,
    testing::Values(number_case{"3.259", '.', "3.259"}, number_case{"$3.259", '.', "3.259"},
                    number_case{"10,000", '.', "10000"},
                    number_case{"106,421", '.', "106421"}, number_case{"1,234.56", '.', "1234.56"},
                    number_case{"72,17 EUR", ',', "72.17"}, number_case{"1.234,56", ',', "1234.56"},
                    number_case{"12.010", ',', "12010"}, number_case{"41.26", ',', "41.26"},
                    number_case{"41,26", '.', "41.26"}, number_case{"1 234,5", ',', "1234.5"},
                    number_case{"\xE2\x82\xAC 5,10", ',', "5.1"}, number_case{"1,2,3", '.', "none"},
                    number_case{"", '.', "none"}, number_case{"ten", '.', "none"},
                    number_case{"-5", '.', "-5"}, number_case{"12.34.56", '.', "none"},
                    // A unit beside the number; a word that is neither
                    // money nor a unit makes it no number.
                    number_case{"42.1 L", '.', "42.1"}, number_case{"CHF 75.30", '.', "75.3"},
                    number_case{"Golf 2019", '.', "none"}, number_case{"BMW 3", '.', "none"},
                    number_case{"ca. 40", '.', "none"}));

// The decimal mark a number proves, where only one reads it.
TEST(cell_values, prove_their_decimal_mark_where_only_one_reads_them)
{
    // One separator with three digits after it proves nothing, since "1,774" may be 1774 or 1.774.
    // Where both marks appear, the last is the decimal one. A whole number shows no mark, and a
    // money sign does not hide one.
    const std::pair<const char*, decimal_evidence> cells[] = {
        {"41.26", decimal_evidence::point},  {"41,26", decimal_evidence::comma},
        {"1.234,56", decimal_evidence::comma}, {"1,234.56", decimal_evidence::point},
        {"1,774", decimal_evidence::none},   {"1.774", decimal_evidence::none},
        {"12", decimal_evidence::none},      {"$3,5", decimal_evidence::comma},
        {"x", decimal_evidence::none},
    };
    for (const auto& [cell, evidence] : cells) {
        EXPECT_EQ(decimal_mark_shown(cell), evidence) << cell;
    }
}

TEST(cell_values, read_dates_in_the_files_orders_and_flags_in_their_languages)
{
    // A time after the day is dropped, and one-digit months and days come out padded.
    EXPECT_EQ(iso_date_text(*read_cell_date("2024-12-23 17:15", date_order::day_first)), "2024-12-23");
    EXPECT_EQ(iso_date_text(*read_cell_date("2023-2-3 18:39", date_order::day_first)), "2023-02-03");
    EXPECT_EQ(iso_date_text(*read_cell_date("3/14/14", date_order::month_first)), "2014-03-14");
    EXPECT_EQ(iso_date_text(*read_cell_date("14.03.2024", date_order::day_first)), "2024-03-14");
    EXPECT_FALSE(read_cell_date("2024-02-30", date_order::day_first));
    EXPECT_EQ(order_of_format("M/d/yyyy"), date_order::month_first);
    EXPECT_EQ(order_of_format("dd.MM.yyyy"), date_order::day_first);
    // A format that starts with the year counts as day first, though its month comes before its
    // day; the order makes no difference to dates written year first.
    EXPECT_EQ(order_of_format("yyyy-MM-dd"), date_order::day_first);
    for (const char* yes : {"1", "True", "Yes", "Sì", "Ja", "tak"}) {
        EXPECT_EQ(read_flag(yes), std::optional<bool>(true)) << yes;
    }
    // An empty cell is a flag that says no, not a cell that could not be read.
    for (const char* no : {"0", "False", "No", "Nein", "nie", ""}) {
        EXPECT_EQ(read_flag(no), std::optional<bool>(false)) << no;
    }
    // This asks whether the optional holds a value, not what the flag is: "Full" is neither yes
    // nor no and must stay unread, apart from false.
    EXPECT_FALSE(read_flag("Full"));
}

// Dates with the month in words, as spreadsheets show them.
TEST(cell_values, read_dates_with_the_month_in_words)
{
    // Weekdays, times and endings such as "26th" may surround the day, but an ending set apart by
    // a space or the Spanish "de" makes it no date. The second März has a capital umlaut, so
    // lowering only ASCII letters would miss it. "Jui" begins both juin and juillet and is
    // refused.
    const std::pair<const char*, const char*> dates[] = {
        {"03-Jan-2024", "2024-01-03"},
        {"3 Jan 24", "2024-01-03"},
        {"Jan 3, 2024", "2024-01-03"},
        {"Wednesday, January 3, 2024", "2024-01-03"},
        {"Jan 3, 2024 8:15", "2024-01-03"},
        {"3. M\xC3\xA4rz 2024", "2024-03-03"},
        {"3. M\xC3\x84RZ 2024", "2024-03-03"},
        {"mardi 4 juin 2024", "2024-06-04"},
        {"4 juil. 2024", "2024-07-04"},
        {"12-ott-2023", "2023-10-12"},
        {"Sat 26th Dec 2020", "2020-12-26"},
        {"December 1st, 2020", "2020-12-01"},
        {"26 th Dec 2020", "none"},
        {"12 de diciembre de 2023", "none"},
        {"31-Feb-2024", "none"},
        {"3 Jui 2024", "none"},
        {"Total", "none"},
    };
    for (const auto& [text, iso] : dates) {
        const std::optional<calendar_date> day = month_name_date(text);
        EXPECT_EQ(day ? iso_date_text(*day) : std::string("none"), iso) << text;
    }
    // No order is passed in, so a date in digits keeps its day and month as typed and loses only
    // its time; one with the month in words can be turned into ISO form at once.
    EXPECT_EQ(typed_day("Jan 3, 2024"), "2024-01-03");
    EXPECT_EQ(typed_day("03/01/2024 08:00"), "03/01/2024");
}

// The forms of date a table writes that a record file never holds: ISO
// 8601 behind a letter, six digits year first, and a date over the cells
// of its day, month and year. What is no day is none in every form.
TEST(cell_values, read_the_date_forms_of_tables)
{
    // Turns a missing day into "none", so that dates read and dates refused share one table.
    const auto shown = [](const std::optional<calendar_date>& day) {
        return day ? iso_date_text(*day) : std::string("none");
    };
    // Only a single letter may stand in front, and only before a year-first date: a second letter
    // or a day-first date behind it is refused.
    const std::pair<const char*, const char*> behind_a_letter[] = {
        {"T2021-03-04", "2021-03-04"}, {"T2021-03-04T08:15", "2021-03-04"}, {"d2021-12-31", "2021-12-31"},
        {"T2021-02-30", "none"},       {"T04/03/2021", "none"},             {"TT2021-03-04", "none"},
    };
    for (const auto& [text, iso] : behind_a_letter) {
        EXPECT_EQ(shown(read_cell_date(text, date_order::day_first)), iso) << text;
    }
    EXPECT_EQ(typed_day("T2021-03-04"), "2021-03-04");
    // "210304" splits into 21, 03 and 04. The century turns as for typed dates: 68 is 2068, 99 is
    // 1999. Five or seven digits, or separators among them, are refused.
    const std::pair<const char*, const char*> six_digits[] = {
        {"210304", "2021-03-04"}, {"991231", "1999-12-31"}, {"680101", "2068-01-01"},
        {"210230", "none"},       {"2103041", "none"},      {"21034", "none"},
        {"21-03-4", "none"},
    };
    for (const auto& [text, iso] : six_digits) {
        EXPECT_EQ(shown(six_digit_date(text)), iso) << text;
    }
    // Each row holds day, month, year and the expected date. The month may be a number or a word,
    // and a year of 21 means 2021. The 7 must match the number of rows: with fewer, the rest would
    // be null pointers that the loop below still passes on.
    const std::array<std::array<const char*, 4>, 7> split{{
        {"4", "3", "2021", "2021-03-04"},
        {"04", "03", "21", "2021-03-04"},
        {"4", "M\xC3\xA4rz", "2021", "2021-03-04"},
        {"4", "Mar", "21", "2021-03-04"},
        {"30", "2", "2021", "none"},
        {"4", "13", "2021", "none"},
        {"", "3", "2021", "none"},
    }};
    for (const auto& [day, month, year, iso] : split) {
        EXPECT_EQ(shown(split_cells_date(day, month, year)), iso) << day << ' ' << month << ' ' << year;
    }
}

}  // namespace
