/*
 * Runs the whole report with --html on record files written to a temporary folder, and checks the
 * page that comes out and what is left on disk. The page fixture holds the paths and the error
 * text; a test writes the record, calls run() and searches the written page for exact pieces of
 * text, so wording and markup are fixed here too. The last test stands apart and checks which
 * labels time_ticks picks for the time axis of a chart.
 */
#include "page/spending_over_time.hpp"
#include "record_format/calendar_date.hpp"
#include "report_run.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A record file that tries to break out of the page: markup, an escape
// sequence, bytes that are not UTF-8, a NUL.
const std::string hostile_file = std::string("01/01/26\t<script>alert(1)</script>\t1000\t40\t60\n"
                                             "02/01/26\t</svg><img src=x onerror=alert(2)>\t500\t30\t45\n"
                                             "15/01/26\t<script>alert(1)</script>\t1500\t35\t52.5\n"
                                             "20/01/26\t</svg><img src=x onerror=alert(2)>\t900\t28\t42\n"
                                             "03/02/26\tBad\xFF\x1B]0;x\a") +
                                 std::string("\0Van\t10\t5\t7\n", 12) + "not a purchase\n";

class page : public testing::Test {
protected:
    // Adds the record file as the last argument and returns the report's exit status. The error
    // text is emptied first, so after a second run it holds that run's messages only. Standard
    // input is empty.
    int run(std::vector<std::string> arguments)
    {
        arguments.push_back(record.string());
        std::ostringstream output;
        errors.str("");
        std::istringstream no_input;
        return run_report(arguments, no_input, output, errors);
    }

    // Members are built in the order they are declared, and both paths below are made from this
    // folder, so it has to stay first.
    temporary_folder folder;
    std::filesystem::path record = folder.path() / "ostrelin.txt";
    std::filesystem::path written = folder.path() / "report.html";
    std::ostringstream errors;
};

TEST_F(page, escapes_every_word_and_runs_nothing)
{
    write_file(record, hostile_file);
    ASSERT_EQ(run({"--html", written.string()}), 0) << errors.str();
    const std::string text = file_content(written);
    // rfind with position 0 looks only at the start of the text, so this asks whether the page
    // begins so.
    EXPECT_EQ(text.rfind("<!doctype html>\n<html lang=\"en\">", 0), 0U);
    EXPECT_NE(text.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                        "style-src 'unsafe-inline'\">"),
              std::string::npos);
    // The names in the record hold these tags, so finding one would mean that a name was written
    // without escaping. The two checks after these look for the same names in their escaped form.
    EXPECT_EQ(text.find("<script"), std::string::npos);
    EXPECT_EQ(text.find("<img"), std::string::npos);
    EXPECT_NE(text.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(text.find("&lt;/svg&gt;&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    // Not UTF-8, 0xFF is read as Windows-1252 writes it: ÿ.
    EXPECT_NE(text.find("Bad\xC3\xBF\xEF\xBF\xBD]0;x\xEF\xBF\xBD\xEF\xBF\xBDVan"), std::string::npos);
    // As many opening as closing angle brackets: a bracket from a name that got through on its own
    // would upset the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '<') - std::count(text.begin(), text.end(), '>'), 0);
    // The sixth line is reported on the page, and the run still ends with status 0.
    EXPECT_NE(text.find("ostrelin.txt:6: skipped: 1 field, not 5"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "</html>\n");
}

// Four years of weekly fills, 10 % more fuel from March 2023 on, more in
// winter: the car's block names the change and the season, and the
// consumption chart draws its level on each side and marks the change.
TEST_F(page, names_a_lasting_change_and_draws_its_levels)
{
    std::string log;
    double odometer = 10000;
    for (std::int32_t day = day_number({2021, 1, 4}); day < day_number({2025, 1, 1}); day += 7) {
        // The log starts on a Monday and 6 March 2023 is one too, so the fill of that very day is
        // the first with the higher figure.
        const calendar_date date = day_of_number(day);
        const double winter = date.month <= 2 || date.month == 12 ? 1.12 : 1.0;
        const double step = day >= day_number({2023, 3, 6}) ? 1.10 : 1.0;
        // The pump stops a little early or late, by turns.
        const double litres = 35 * winter * step + (day / 7 % 2 == 0 ? 1.5 : -1.5);
        odometer += 500;
        char line[96];
        std::snprintf(line, sizeof line, "%02d/%02d/%d\tSedan\t%.1f\t%.2f\t%.2f\n", date.day, date.month, date.year,
                      odometer, litres, litres * 1.6);
        log += line;
    }
    write_file(record, log);
    ASSERT_EQ(run({"--html", written.string()}), 0) << errors.str();
    const std::string text = file_content(written);
    EXPECT_NE(text.find("<p class=\"note\">Consumption rose 10 % from "), std::string::npos);
    EXPECT_NE(text.find("L/100 km, season taken out).</p>"), std::string::npos);
    // Its winter is December to February: either pair of it is the worst.
    const std::size_t season = text.find("% more fuel per km in ");
    ASSERT_NE(season, std::string::npos);
    // January is in both pairs of neighbouring winter months, so it is named whichever pair comes
    // out as the worst.
    EXPECT_NE(text.substr(season, 60).find("January"), std::string::npos) << text.substr(season, 80);
    EXPECT_NE(text.find("; dashed: its level, dotted: a lasting change."), std::string::npos);
    // The month is left open after its first digit, since noise and season can move the day found
    // by some weeks.
    EXPECT_NE(text.find("<title>Sedan: changed from 2023-0"), std::string::npos);
}

// A fleet of 30 car types of as many purchases each: the table of car
// types shows every one; at a glance, and the months and years, show the
// first, in words true of a tie.
TEST_F(page, shows_every_car_of_a_fleet_in_its_table_of_car_types)
{
    std::string log;
    for (int car = 0; car < 30; ++car) {
        for (int fill = 0; fill < 3; ++fill) {
            char line[96];
            // Days run from 1 to 28, which every month has; cars 28 and 29 start again at days 1
            // and 2. Each car has three fills, in January, February and March, so all 30 tie.
            std::snprintf(line, sizeof line, "%02d/0%d/2025\tCar%02d\t%d\t35\t52.5\n", 1 + car % 28, 1 + fill, car,
                          10000 + 500 * fill);
            log += line;
        }
    }
    write_file(record, log);
    ASSERT_EQ(run({"--html", written.string()}), 0) << errors.str();
    const std::string text = file_content(written);
    const std::size_t table = text.find("<h2 id=\"per-car-type\">");
    const std::size_t months = text.find("<h2 id=\"per-month\">");
    ASSERT_NE(table, std::string::npos);
    for (int car = 0; car < 30; ++car) {
        const std::string row = "<tr><th scope=\"row\">Car" + std::string(car < 10 ? "0" : "") + std::to_string(car);
        // A row that is missing gives npos, the largest position there is, so the comparison fails
        // for it as well as for a row found only in a later table.
        EXPECT_LT(text.find(row, table), months) << row;
    }
    // 8 of the 30 are shown at a glance, which leaves 22.
    EXPECT_NE(text.find("and 22 more car types with as many purchases or fewer, in the table of car types below."),
              std::string::npos);
    EXPECT_NE(text.find("The 20 car types with the most purchases (of 30, the first in the file among as many) and "
                        "the total of all, over the last 24 months of the file; --by month --tsv gives every month "
                        "and car type."),
              std::string::npos);
    // With all 30 tied, speaking only of fewer purchases would be untrue.
    EXPECT_EQ(text.find("with fewer purchases"), std::string::npos);
}

// The two pages are compared byte for byte, so nothing that changes from run to run, such as the
// time of writing, may appear on the page.
TEST_F(page, the_same_file_gives_the_same_page)
{
    write_file(record, hostile_file);
    ASSERT_EQ(run({"--html", written.string()}), 0);
    const std::string first = file_content(written);
    ASSERT_EQ(run({"--html", written.string()}), 0);
    EXPECT_EQ(file_content(written), first);
}

TEST_F(page, is_never_written_over_the_record_file_nor_left_half_written)
{
    write_file(record, hostile_file);
    // Status 2 stands for a target that is refused, here the record file and below a folder, and
    // status 1 for a page that could not be written. In each case what was there before must still
    // be there.
    EXPECT_EQ(run({"--html", record.string()}), 2);
    EXPECT_EQ(file_content(record), hostile_file);
    // The folder "missing" is never made, so the page cannot be created in it.
    const std::filesystem::path nowhere = folder.path() / "missing" / "report.html";
    EXPECT_EQ(run({"--html", nowhere.string()}), 1);
    EXPECT_NE(errors.str().find("fuel_report: cannot write " + nowhere.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(nowhere.string() + ".partial"));
    // A folder in the page's place is left as it is, and nothing beside it.
    std::filesystem::create_directory(written);
    EXPECT_EQ(run({"--html", written.string()}), 2);
    EXPECT_NE(errors.str().find("which is not a file fuel_report wrote"), std::string::npos) << errors.str();
    EXPECT_TRUE(std::filesystem::is_directory(written));
    EXPECT_FALSE(std::filesystem::exists(written.string() + ".partial"));
}

// A file that happens to be called as the report's own file would be beside
// it is not written over.
TEST_F(page, is_written_beside_its_name_under_a_name_no_file_has)
{
    write_file(record, hostile_file);
    // Takes the name the report's own temporary file would have. The run must still succeed, leave
    // these notes alone and clear away the other file it used.
    write_file(written.string() + ".partial", "someone's notes");
    ASSERT_EQ(run({"--html", written.string()}), 0) << errors.str();
    EXPECT_EQ(file_content(written.string() + ".partial"), "someone's notes");
    EXPECT_FALSE(std::filesystem::exists(written.string() + ".partial2"));
    EXPECT_EQ(file_content(written).rfind("<!doctype html>", 0), 0U);
}

TEST(time_ticks, round_months_or_years_for_the_span)
{
    struct tick_case {
        bool by_year;
        std::int32_t first_slot;
        std::size_t slot_count;
        std::vector<std::string> labels;
    };
    // Month slots count months from year 0, with January as 0 within its year, so january_2026 + 2
    // is March 2026. With by_year a slot is simply the year.
    const std::int32_t january_2026 = 2026 * 12;
    // Ticks fall on round months or years and not on the first slot: the third case starts in
    // August 2025, but its first label is 2026-01. 14 months at one label each would be too many,
    // so every second month is labelled, which gives 7.
    const std::vector<tick_case> cases{
        {false, january_2026 + 2, 4, {"2026-03", "2026-04", "2026-05", "2026-06"}},
        {false, january_2026, 14, {"2026-01", "2026-03", "2026-05", "2026-07", "2026-09", "2026-11", "2027-01"}},
        {false, january_2026 - 5, 30, {"2026-01", "2026-07", "2027-01", "2027-07", "2028-01"}},
        {false, january_2026, 100, {"2026", "2028", "2030", "2032", "2034"}},
        {true, 1990, 37, {"1990", "1995", "2000", "2005", "2010", "2015", "2020", "2025"}},
    };
    for (const tick_case& each : cases) {
        spending_over_time spending;
        spending.by_year = each.by_year;
        spending.first_slot = each.first_slot;
        spending.slot_count = each.slot_count;
        std::vector<std::string> labels;
        // The 8 is the most labels wanted; the last case reaches it, with 37 years in steps of
        // five.
        for (const time_tick& tick : time_ticks(spending, 8)) {
            labels.push_back(tick.label);
        }
        EXPECT_EQ(labels, each.labels) << each.slot_count;
    }
}

}  // namespace
