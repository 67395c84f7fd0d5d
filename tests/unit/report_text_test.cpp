/*
 * Pins down the text the report gives back, at two levels. The smaller tests hand tables of inputs
 * to single functions for escaping, quoting, widths, figures, axes, options and wildcards, and
 * compare whole results. The larger ones share a fixture that calls run_report with an argument
 * list and string streams for input, output and errors, on a record file in a temporary folder. A
 * test may make several runs in a row, and what it reads from the streams belongs to the latest.
 */
#include "console/terminal_text.hpp"
#include "reading/wildcard_paths.hpp"
#include "report_options.hpp"
#include "report_run.hpp"
#include "test_environment.hpp"
#include "writing/axis_ticks.hpp"
#include "writing/figure_text.hpp"
#include "writing/problem_text.hpp"
#include "writing/xml_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct text_case {
    std::string given;
    std::string expected;
};

TEST(terminal_text, escapes_every_byte_that_could_drive_a_terminal)
{
    // Valid UTF-8 passes unchanged, and so does a typed backslash; other bytes become \x and two
    // capital hex digits. C2 9B is valid UTF-8 too, yet it is escaped, since some terminals obey
    // it like ESC [. Its literal is split because \x takes in as many hex digits as follow, and
    // the 2 of 2J is one.
    const std::vector<text_case> cases{
        {"Sedan", "Sedan"},
        {"Camión", "Camión"},
        {"\x1B[31mred\a", "\\x1B[31mred\\x07"},
        {"C:\\back\\slash", "C:\\back\\slash"},
        {"\xFF\xC3", "\\xFF\\xC3"},
        {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},       // the C1 control sequence introducer
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},      // an overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},      // a surrogate
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const text_case& each : cases) {
        EXPECT_EQ(escape_for_terminal(each.given), each.expected) << each.given;
    }
}

// A value quoted in a message stays on one line.
TEST(terminal_text, quotes_a_value_on_one_line)
{
    // The limit is 40 characters, not bytes: 39 x and an é make 41 bytes and stay whole, while 50
    // x are cut to 40 and an ellipsis. A line break cuts the value with the same ellipsis, and a
    // carriage return before it goes too.
    const std::vector<text_case> cases{
        {"10.5", "\"10.5\""},
        {"a\tb", "\"a\\tb\""},
        {"first\nsecond", "\"first…\""},
        {"first\r\nsecond", "\"first…\""},
        {"\x1B[2J", "\"\\x1B[2J\""},
        {std::string(50, 'x'), "\"" + std::string(40, 'x') + "…\""},
        {std::string(39, 'x') + "é", "\"" + std::string(39, 'x') + "é\""},
    };
    for (const text_case& each : cases) {
        EXPECT_EQ(quoted_value(each.given), each.expected) << each.given;
    }
    // A name is quoted whole, as the tables show it, and on one line.
    EXPECT_EQ(quoted_name(std::string(50, 'x')), "\"" + std::string(50, 'x') + "\"");
    EXPECT_EQ(quoted_name("Golf\nGTI"), "\"Golf\\x0AGTI\"");
}

TEST(terminal_text, counts_columns_not_bytes)
{
    EXPECT_EQ(display_width("Sedan"), 5U);
    EXPECT_EQ(display_width("Camión"), 6U);
    EXPECT_EQ(display_width("Cami\x6F\xCC\x81n"), 6U);  // o and a combining accent
    EXPECT_EQ(display_width("汽车"), 4U);
}

TEST(xml_text, any_bytes_make_well_formed_text)
{
    // XML 1.0 cannot hold ESC or a zero byte, not even as a character reference, so these and
    // bytes that are not UTF-8 become U+FFFD, the bytes EF BF BD. The third expected text is split
    // before b, a hex digit that would be read into \xBD.
    const std::vector<text_case> cases{
        {"Camión & <Co> \"A\" 'B'", "Camión &amp; &lt;Co&gt; &quot;A&quot; &apos;B&apos;"},
        {"\x1B[31m\xFF", "\xEF\xBF\xBD[31m\xEF\xBF\xBD"},
        {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},  // U+FFFE is no XML character
    };
    for (const text_case& each : cases) {
        EXPECT_EQ(escape_for_xml(each.given), each.expected) << each.given;
    }
}

TEST(figure_text, rounded_for_people_and_in_full_for_scripts)
{
    EXPECT_EQ(rounded_figure(7.909090909090909, 1), "7.9");
    EXPECT_EQ(rounded_figure(0.125, 2), "0.12");  // exactly a tie: to even
    // At one decimal this rounds to zero, and the minus sign goes with it, so a table shows no
    // -0.0.
    EXPECT_EQ(rounded_figure(-0.01, 1), "0.0");
    EXPECT_EQ(rounded_figure(2e15, 1), "2e+015");
    EXPECT_EQ(rounded_figure(std::nullopt, 1), "-");
    EXPECT_EQ(full_figure(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(full_figure(1.5), "1.5");
    EXPECT_EQ(full_figure(-0.0), "0");
    EXPECT_EQ(full_figure(std::nullopt), "");
}

TEST(axis_ticks, steps_are_one_two_or_five_times_a_power_of_ten)
{
    // Steps of 5000 would need 11 to pass 50243, more than the 8 passed in; the next step, 10000,
    // covers it in 6, up to 60000. Likewise 7.3 takes 8 steps of 1 but 4 of 2.
    const axis_ticks distance = round_axis(50243, 8);
    EXPECT_EQ(distance.step, 10000);
    EXPECT_EQ(distance.top, 60000);
    EXPECT_EQ(tick_label(distance, 3), "30000");
    const axis_ticks consumption = round_axis(7.3, 6);
    EXPECT_EQ(consumption.step, 2);
    EXPECT_EQ(consumption.top, 8);
    const axis_ticks small = round_axis(0.27, 6);
    EXPECT_EQ(tick_label(small, 3), "0.15");
    EXPECT_EQ(round_axis(0, 6).top, 1);
    EXPECT_EQ(round_axis(1e-320, 6).top, 1);
    // The largest double is about 1.8e308, so rounding this value up to 2e308 would give infinity.
    // The top has to stay finite and the ticks few, though 10 are allowed here where 6 was passed.
    const axis_ticks huge = round_axis(1.7e308, 6);
    EXPECT_TRUE(std::isfinite(huge.top));
    EXPECT_LE(huge.tick_count, 10);
}

// A line's axis spans its values, so prices between 1.40 and 1.55 move
// across the chart instead of lying flat near its top.
TEST(axis_ticks, a_line_spans_its_values_not_from_zero)
{
    // The ends are checked as ranges because sums of decimal steps need not land on an exact
    // double, while labels are rounded and compare as text. Tick 0 is the bottom and tick
    // tick_count the top.
    const axis_ticks prices = round_axis_between(1.40, 1.55, 6);
    EXPECT_LE(prices.bottom, 1.40);
    EXPECT_GE(prices.bottom, 1.30);
    EXPECT_GE(prices.top, 1.55);
    EXPECT_LE(prices.top, 1.65);
    EXPECT_EQ(tick_label(prices, 0), "1.35");
    EXPECT_EQ(tick_label(prices, prices.tick_count), "1.60");
    const axis_ticks consumption = round_axis_between(5.8, 9.1, 6);
    EXPECT_EQ(consumption.step, 1);
    EXPECT_EQ(consumption.bottom, 5);
    EXPECT_EQ(consumption.top, 10);
    // Values reaching down near zero, none or all the same: from zero.
    EXPECT_EQ(round_axis_between(0.2, 9.1, 6).bottom, 0);
    EXPECT_EQ(round_axis_between(0, 0, 6).top, 1);
    EXPECT_EQ(round_axis_between(7, 7, 6).bottom, 0);
}

// The whole report run in-process: options, the file, the output.
class report_run : public testing::Test {
protected:
    // Runs the report once and returns its status: in these tests 0 for a report made, 1 for a
    // file that cannot be read or is of the wrong kind, 2 for a command line refused. Without
    // clearing the streams first, a second run's text would follow the first's and whole-text
    // comparisons would fail.
    int run(const std::vector<std::string>& arguments, const std::string& standard_input = "")
    {
        output.str("");
        errors.str("");
        std::istringstream input(standard_input);
        return run_report(arguments, input, output, errors);
    }

    // folder stays above record: members are initialized in the order they are declared, and
    // record's initializer calls folder.path().
    temporary_folder folder;
    std::string record = (folder.path() / "ostrelin.txt").string();
    std::ostringstream output;
    std::ostringstream errors;
};

TEST_F(report_run, aligns_the_table_for_wide_characters)
{
    // 汽车 is six bytes but four columns wide, so padding by bytes would push its row out of line.
    // Its readings 10 and 110 give 100 km on the second fill's 6 litres, hence 6.0 L/100 km; the
    // first fill counts in the totals alone. Sedan has one purchase, so no distance and dashes,
    // but still a price, 8.5 / 6 = 1.417.
    write_file(record, "1\t汽车\t10\t5\t7\n2\tSedan\t100\t6\t8.5\n3\t汽车\t110\t6\t8.5\n");
    EXPECT_EQ(run({record}), 0);
    EXPECT_EQ(output.str(),
              "car type  purchases  driven  litres   cost         L/100 km     cost   price\n"
              "                         km                 average (range)  /100 km  /litre\n"
              "汽车              2     100   11.00  15.50    6.0 (6.0-6.0)     8.50   1.409\n"
              "Sedan             1       0    6.00   8.50                -        -   1.417\n");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(report_run, refuses_to_draw_the_chart_over_the_record_file)
{
    write_file(record, "1\tSedan\t10\t5\t7\n");
    EXPECT_EQ(run({"--chart", record, record}), 2);
    EXPECT_EQ(file_content(record), "1\tSedan\t10\t5\t7\n");
}

// A file of the wrong kind: the first hundred problem lines named, the
// rest counted by kind; status 1 when not one line is a purchase.
TEST_F(report_run, names_the_first_hundred_problems_and_counts_the_rest)
{
    std::string wrong_kind;
    for (int line = 0; line < 250; ++line) {
        wrong_kind += "a b c\n";
    }
    write_file(record, wrong_kind);
    EXPECT_EQ(run({record}), 1);
    const std::string problems = errors.str();
    EXPECT_EQ(problems.rfind(record + ":1: skipped: 1 field, not 5\n", 0), 0U);
    EXPECT_NE(problems.find(record + ":100: skipped"), std::string::npos);
    EXPECT_EQ(problems.find(record + ":101:"), std::string::npos);
    // The path followed by a colon and a space finds the summary, since the named lines have a
    // line number after that colon. Everything from there on is compared: 250 lines less the 100
    // named leaves 150.
    EXPECT_EQ(problems.substr(problems.find(record + ": ")),
              record + ": 150 more lines skipped (--all-problems names every one).\n"
                       "fuel_report: no line of " + record + " is a purchase.\n");

    write_file(record, wrong_kind + "tomorrow\tSedan\t10\t5\t7\n3/3/26\tSedan\t20\t5\t7\n");
    EXPECT_EQ(run({"--by", "month", record}), 0);
    EXPECT_NE(errors.str().find(": 150 more lines skipped"), std::string::npos);
    EXPECT_NE(errors.str().find(": 1 more date not read, its purchase in no period"), std::string::npos);
    EXPECT_EQ(run({"--all-problems", "--by", "month", record}), 0);
    EXPECT_NE(errors.str().find(record + ":251: the date \"tomorrow\" is not a date the report reads"),
              std::string::npos);
    EXPECT_EQ(errors.str().find("more"), std::string::npos);
}

// Where one cause explains every line, one hint names it and the rest are
// counted: a comma-separated file, dates typed month first.
TEST_F(report_run, gives_one_hint_for_lines_of_one_cause)
{
    std::string log;
    for (int line = 0; line < 150; ++line) {
        log += "13/09/15,Sedan,870.5,40,55.2\n";
    }
    write_file(record, log);
    EXPECT_EQ(run({record}), 1);
    EXPECT_EQ(errors.str(), record + ":1: " + comma_separated_text() + "\n" + record +
                                ": 149 more lines like it skipped as comma-separated.\n"
                                "fuel_report: no line of " + record + " is a purchase.\n");
    // Days 13 to 28 cannot be months, so these 16 dates make sense month first alone. The readings
    // climb by 1000 from line to line, which leaves the dates as the one thing to report.
    log.clear();
    for (int day = 13; day <= 28; ++day) {
        log += "01/" + std::to_string(day) + "/2026\tSedan\t" + std::to_string(1000 * day) + "\t40\t60\n";
    }
    write_file(record, log);
    // Read day first as asked, the dates are hinted at; without --dates
    // they prove the file month first, which one line says.
    EXPECT_EQ(run({"--by", "month", "--dates", "dmy", record}), 0);
    EXPECT_EQ(errors.str(), record +
                                ":1: the date \"01/13/2026\" is not a day of the calendar read day first, but is one "
                                "read month first: if the file's dates are typed month first, --dates mdy reads "
                                "them; this purchase is in no period\n" +
                                record + ": 15 more dates like it, read month first.\n");
    EXPECT_EQ(run({"--by", "month", record}), 0);
    EXPECT_EQ(errors.str(), "fuel_report: the dates of " + record +
                                " are month first (\"01/13/2026\" on line 1, and none reads only day first): they "
                                "are read so; --dates dmy reads them day first.\n");
    EXPECT_NE(output.str().find("2026-01\n  Sedan          16"), std::string::npos) << output.str();
    EXPECT_EQ(run({"--by", "month", "--dates", "mdy", record}), 0);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(report_run, names_what_it_cannot_read_or_understand)
{
    EXPECT_EQ(run({record}), 1);
    EXPECT_EQ(errors.str(), "fuel_report: cannot read " + record + ": No such file or directory.\n");
    EXPECT_EQ(run({"--colour"}), 2);
    EXPECT_EQ(errors.str(), "fuel_report: unknown option --colour.\n" + std::string(report_usage));
    const std::vector<std::vector<std::string>> not_understood{
        {"--chart"},           {"-", "-"},         {"--by", "week"},     {"--by="},   {"--into", "lines.txt"},
        {"--from", "2026-13"}, {"--to", "26-01"},  {"--from", "2026-02-30"},
        {"--from", "2026-02", "--to", "2026-01"}, {"--dates", "ymd"}, {"--each", "--by", "month"},
    };
    for (const std::vector<std::string>& arguments : not_understood) {
        EXPECT_EQ(run(arguments), 2) << arguments[0];
        // One line saying what, then the usage.
        EXPECT_EQ(errors.str().find('\n') + 1, errors.str().size() - report_usage.size()) << errors.str();
    }
    EXPECT_EQ(run({"--from", "2025-02-30"}), 2);
    EXPECT_EQ(errors.str().substr(0, errors.str().find('\n')),
              "fuel_report: --from 2025-02-30: that day is not in the calendar.");
    EXPECT_EQ(run({"-h"}), 0);
    EXPECT_EQ(output.str().rfind("Usage: fuel_report", 0), 0U);
}

// A unit as the table heads it or as people write it: any capitals, with
// or without a space.
TEST(report_options, economy_units_as_people_spell_them)
{
    const std::vector<std::pair<std::string, economy_unit>> spellings{
        {"l/100km", economy_unit::litres_per_100km}, {"L/100km", economy_unit::litres_per_100km},
        {"l/100 km", economy_unit::litres_per_100km}, {"L/100 KM", economy_unit::litres_per_100km},
        {"km/L", economy_unit::km_per_litre},         {"KM/L", economy_unit::km_per_litre},
        {"MPG", economy_unit::miles_per_gallon},      {"mpg-US", economy_unit::miles_per_gallon},
        {"mpg-UK", economy_unit::miles_per_uk_gallon}, {"mpg(uk)", economy_unit::miles_per_uk_gallon},
        {"MPG UK", economy_unit::miles_per_uk_gallon},
    };
    for (const auto& [spelled, unit] : spellings) {
        std::string problem;
        const std::optional<report_options> options = parse_report_options({"--economy", spelled}, problem);
        ASSERT_TRUE(options) << spelled << ": " << problem;
        EXPECT_EQ(options->economy, unit) << spelled;
    }
    for (const char* unknown : {"l/100", "mpgs", "km / l x", "gallons"}) {
        std::string problem;
        EXPECT_FALSE(parse_report_options({"--economy", unknown}, problem)) << unknown;
    }
}

// Windows programs take their command line in forms of their own: a word
// of one slash is an option there, and a path elsewhere; names with
// wildcards match as Windows matches them.
TEST(report_options, windows_forms_of_the_command_line)
{
    std::string problem;
    // The last argument chooses the Windows rules, so both readings of /each can be tested on one
    // platform. Under them an unknown slash word is refused, and the message tells how to write it
    // if a file was meant.
    EXPECT_FALSE(parse_report_options({"/each"}, problem, true));
    EXPECT_NE(problem.find("written .\\each"), std::string::npos) << problem;
    const std::optional<report_options> elsewhere = parse_report_options({"/each"}, problem, false);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->record_paths, std::vector<std::string>{"/each"});
    EXPECT_FALSE(elsewhere->expands_wildcards);
    const std::optional<report_options> windows = parse_report_options({"/?"}, problem, true);
    ASSERT_TRUE(windows);
    EXPECT_TRUE(windows->help);
    for (const auto& [pattern, name, matches] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"*.txt", "2025.txt", true},  {"*.txt", "2025.TXT", true}, {"*.txt", "2025.txt.bak", false},
             {"2025-??.txt", "2025-03.txt", true}, {"2025-??.txt", "2025-3.txt", false}, {"*", "", true},
             {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYbZ", false}, {"?", "", false}}) {
        EXPECT_EQ(name_matches(pattern, name), matches) << pattern << " " << name;
    }
}

TEST_F(report_run, reads_standard_input_and_says_when_the_answer_is_empty)
{
    const std::string purchases = "2025-01-01\tSedan\t10\t5\t7\n2025-01-02\tSedan\t110\t6\t8.5\n";
    write_file(record, purchases);
    EXPECT_EQ(run({"--tsv", record}), 0);
    const std::string from_file = output.str();
    EXPECT_EQ(run({"--tsv", "-"}, purchases), 0);
    EXPECT_EQ(output.str(), from_file);
    EXPECT_EQ(errors.str(), "");

    // A day in the file's own form, read in the order --dates gives even
    // when it comes later.
    const std::string headings = from_file.substr(0, from_file.find('\n') + 1);
    // Month first, 01/02/2025 is 2 January, which leaves the second purchase alone. It still shows
    // 100 km, so the earlier purchase gives the distance though it is not counted; the price is
    // 8.5 / 6 = 1.4166666666666667.
    EXPECT_EQ(run({"--tsv", "--from", "01/02/2025", "--dates", "mdy", record}), 0);
    EXPECT_EQ(output.str(), headings + "Sedan\t1\t100\t6\t8.5\t6\t8.5\t1.4166666666666667\t6\t6\n");
    // Without --dates the same text means 1 February, and both purchases fall before it: the
    // headings alone, status 0, and the reason among the errors.
    EXPECT_EQ(run({"--tsv", "--from", "01/02/2025", record}), 0);
    EXPECT_EQ(output.str(), headings);
    EXPECT_EQ(errors.str(), "fuel_report: no purchase in " + record + " is dated from 2025-02-01.\n");

    write_file(record, "\n");
    EXPECT_EQ(run({"--tsv", record}), 0);
    EXPECT_EQ(output.str(), headings);
    EXPECT_EQ(errors.str(), "fuel_report: " + record + " holds no purchase yet.\n");
}

}  // namespace
