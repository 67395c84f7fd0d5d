/*
 * Checks how record lines are read, from whole texts down to single lines. Whole texts go through
 * read_purchases into a visitor that turns each purchase or skip into a line of text, so that a
 * table can state the outcome as plain strings; very long lines take the same path. Single random
 * lines are then read by the fast readers and by the plain twin, which must agree on the problem
 * found and on the values. Last, lines made by record_line from random doubles must read back as
 * the same doubles.
 */
#include "plain_twins.hpp"
#include "reading/purchase_reading.hpp"
#include "record_format/number_text_form.hpp"
#include "record_format/record_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// What a whole file reads as: a line per purchase or skip, in order.
class reading_log final : public purchase_visitor {
public:
    // Numbers are put through format_number, so what shows is the value read and not its spelling:
    // +007 appears as 7 and 5. as 5.
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        lines.push_back(std::to_string(line_number) + ": " + std::string(purchase.date) + "|" +
                        std::string(purchase.car_type) + "|" + format_number(purchase.odometer) + "|" +
                        format_number(purchase.fuel_quantity) + "|" + format_number(purchase.total_cost));
    }
    // The look is added as a suffix, and a line without a hint gets none, so the expected strings
    // also catch a hint given where it does not belong.
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look look) override
    {
        lines.push_back(std::to_string(line_number) + ": skipped: " + reason +
                        (look == skipped_look::comma_separated ? " (comma-separated)" : look == skipped_look::spaces_for_tabs ? " (spaces for tabs)" : ""));
    }

    std::vector<std::string> lines;
};

// longest_date is the number of bytes of a date to hold; the default keeps a date whole, however
// long.
std::vector<std::string> read_file(const std::string& content, std::size_t longest_date = long_record_line::whole_date)
{
    std::istringstream input(content);
    reading_log log;
    read_purchases(input, longest_date, log);
    return log.lines;
}

using lines = std::vector<std::string>;

struct file_case {
    const char* name;
    std::string content;
    lines expected;
};

class record_file_reading : public testing::TestWithParam<file_case> {};

TEST_P(record_file_reading, reads_purchases_and_names_every_other_line)
{
    EXPECT_EQ(read_file(GetParam().content), GetParam().expected);
}

// Two records joined without a line end share one field, 5 + 5 - 1, hence 9. A space after the
// digits is enough to make a field no number. The upper limit is exclusive: 9.99999e+299 is read
// and 1e300 is refused. The text with a zero byte needs the s suffix on both sides, or it would
// end at that byte.
INSTANTIATE_TEST_SUITE_P(
    cases, record_file_reading,
    testing::Values(
        file_case{"plain", "13/09/15\tSedan\t870.5\t40\t55.2\n", {"1: 13/09/15|Sedan|870.5|40|55.2"}},
        file_case{"crlf_and_no_last_line_end", "a\tb\t1\t2\t3\r\nc\td\t4\t5\t6",
                  {"1: a|b|1|2|3", "2: c|d|4|5|6"}},
        file_case{"byte_order_mark", "\xEF\xBB\xBF" "a\tb\t1\t2\t3\n", {"1: a|b|1|2|3"}},
        file_case{"blank_lines_count_in_line_numbers", "\n\r\n\na\tb\t1\t2\t3\n\n", {"4: a|b|1|2|3"}},
        file_case{"exponents_of_two_and_three_digits", "a\tb\t1.2e+006\t1.2e+06\t4.5e1\n",
                  {"1: a|b|1.2e+006|1.2e+006|45"}},
        file_case{"empty_words", "\t\t1\t2\t3\n", {"1: ||1|2|3"}},
        file_case{"words_are_bytes", "\x1B[1m\tVolvo \xFF\x00\t1\t2\t3\n"s,
                  {"1: \x1B[1m|Volvo \xFF\x00|1|2|3"s}},
        file_case{"too_few_fields", "a\tb\t1\t2\n", {"1: skipped: 4 fields, not 5"}},
        file_case{"one_field", "whatever\n", {"1: skipped: 1 field, not 5"}},
        file_case{"comma_separated", "13/09/15,Sedan,870.5,40,55.2\na,b\tc\n",
                  {"1: skipped: 1 field, not 5 (comma-separated)", "2: skipped: 2 fields, not 5"}},
        // Spaces where the tabs belong, the last three words numbers: one
        // hint names the cause.
        file_case{"spaces_for_tabs", "13/09/15 Sedan 870.5 40 55.2\n13/09/15 Station wagon 870.5 40 55.2\n"
                                     "a b c d e\n",
                  {"1: skipped: 1 field, not 5 (spaces for tabs)", "2: skipped: 1 field, not 5 (spaces for tabs)",
                   "3: skipped: 1 field, not 5"}},
        file_case{"two_records_joined",
                  "a\tb\t1\t2\t3c\td\t4\t5\t6\n", {"1: skipped: 9 fields, not 5"}},
        file_case{"not_numbers", "a\tb\tx\t2\t3\na\tb\t1\t2,5\t3\na\tb\t1\t2\t\na\tb\t1\t2\t1e\n"
                                 "a\tb\tinf\t2\t3\na\tb\t1\t0x10\t3\na\tb\t1\t.\t3\na\tb\t1 \t2\t3\n",
                  {"1: skipped: the odometer reading is not a number", "2: skipped: the fuel quantity \"2,5\" is not a number; a number takes a decimal point, as in 2.5",
                   "3: skipped: the total cost is not a number", "4: skipped: the total cost is not a number",
                   "5: skipped: the odometer reading is not a number", "6: skipped: the fuel quantity is not a number",
                   "7: skipped: the fuel quantity is not a number",
                   "8: skipped: the odometer reading is not a number"}},
        file_case{"numbers_as_typed", "a\tb\t+007\t.5\t5.\n", {"1: a|b|7|0.5|5"}},
        // The smallest 64-bit integer and beyond: too many digits to hold
        // exactly, read as doubles without overflow.
        file_case{"negative", "a\tb\t-1\t2\t3\na\tb\t1\t2\t-0.01\na\tb\t-9223372036854775808\t2\t3\n"
                              "a\tb\t1\t2\t-99999999999999999999\n",
                  {"1: skipped: the odometer reading is negative", "2: skipped: the total cost is negative",
                   "3: skipped: the odometer reading is negative", "4: skipped: the total cost is negative"}},
        file_case{"no_fuel", "a\tb\t1\t0\t3\na\tb\t1\t-0\t3\n",
                  {"1: skipped: the fuel quantity is 0", "2: skipped: the fuel quantity is 0"}},
        file_case{"too_large", "a\tb\t1.79769e+308\t2\t3\na\tb\t1\t1e300\t3\na\tb\t1\t2\t1e999\n"
                               "a\tb\t9.99999e+299\t2\t3\n",
                  {"1: skipped: the odometer reading is 1e300 or more", "2: skipped: the fuel quantity is 1e300 or more",
                   "3: skipped: the total cost is 1e300 or more", "4: a|b|9.99999e+299|2|3"}}),
    [](const testing::TestParamInfo<file_case>& row) { return row.param.name; });

TEST(record_file_reading, a_line_longer_than_a_block_is_read_whole)
{
    // The short lines before and after show that the long one neither swallows its neighbours nor
    // upsets the line count.
    const std::string car_type(3'000'000, 'x');
    const lines read = read_file("a\tb\t1\t2\t3\nd\t" + car_type + "\t1\t2\t3\ne\tf\t1\t2\t3\n");
    // An assertion that ends the test, as the lines below index into the result.
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[1], "2: d|" + car_type + "|1|2|3");
    EXPECT_EQ(read[2], "3: e|f|1|2|3");
}

// Lines far longer than a block are cut down as they are read, to what
// reading them needs; what they read as is the same.
TEST(record_file_reading, a_long_line_holds_only_what_reading_it_needs)
{
    const std::string endless(3'000'000, 'x');
    const std::string digits(3'000'000, '7');
    const std::string tabs(3'000'000, '\t');
    const std::string after = "e\tf\t1\t2\t3\n";
    EXPECT_EQ(read_file(endless + "\n" + after, 64), (lines{"1: skipped: 1 field, not 5", "2: e|f|1|2|3"}));
    // Three million digits read as no number at all, while the short 1e999 in the table above is
    // named as too large.
    EXPECT_EQ(read_file("a\tb\t" + digits + "\t2\t3\n" + after, 64),
              (lines{"1: skipped: the odometer reading is not a number", "2: e|f|1|2|3"}));
    // Fields are counted past the part that is held: 4 tabs and then 3,000,000 more separate
    // 3,000,005 fields.
    EXPECT_EQ(read_file("a\tb\t1\t2\t3" + tabs + "x\n" + after, 64),
              (lines{"1: skipped: 3000005 fields, not 5", "2: e|f|1|2|3"}));
    // The same count with a long field in between: 5 tabs before it and 3 after it make 9 fields.
    EXPECT_EQ(read_file("a\tb\t1\t2\t3\t" + endless + "\t\tx\t\n" + after, 64),
              (lines{"1: skipped: 9 fields, not 5", "2: e|f|1|2|3"}));
    // A long date is held whole where it is shown, and cut where it is not.
    EXPECT_EQ(read_file(endless + "\tb\t1\t2\t3\n"), lines{"1: " + endless + "|b|1|2|3"});
    // With a limit of 64 the date keeps its first 64 bytes and the line is still a purchase; the
    // cut is not a reason to skip it.
    EXPECT_EQ(read_file(endless + "\tb\t1\t2\t3\n", 64), lines{"1: " + endless.substr(0, 64) + "|b|1|2|3"});
}

// The reader splits sixteen bytes at a time and reads short numbers eight
// at a time; both must agree with its plain twin on every line, whatever
// bytes follow it in the buffer.
TEST(record_line_twins, the_fast_reading_agrees_with_the_plain_one)
{
    // The seed is fixed so that a line that fails comes up again on the next run.
    std::mt19937_64 random(20270103);
    // Tabs and points are repeated to be drawn more often: a tab comes up 3 times in 22. The other
    // characters can form signs, exponents and stray carriage returns.
    const std::string alphabet = "\t\t\t0123456789..-+eE x\r";
    for (int round = 0; round < 200'000; ++round) {
        std::string line;
        // From 0 to 69 bytes, so lines end before, at and between the sixteen-byte steps.
        const auto length = static_cast<std::size_t>(random() % 70);
        for (std::size_t index = 0; index < length; ++index) {
            line += alphabet[static_cast<std::size_t>(random() % alphabet.size())];
        }
        // Often a line of five fields, the numbers digits and a point.
        if (round % 2 == 0) {
            // Gives lines such as "d42\tcar\t51234.7\t38\t612.5". Random characters alone would
            // seldom make five good fields, and the comparison of values below would hardly run.
            line = "d" + std::to_string(random() % 100) + "\tcar\t" + std::to_string(random() % 100000) + "." +
                   std::to_string(random() % 10) + "\t" + std::to_string(random() % 100) + "\t" +
                   std::to_string(random() % 1000) + "." + std::to_string(random() % 100);
        }
        // Sixteen bytes of one kind follow the line in the buffer. A reader that took them as part
        // of it would show at once: a 7 would lengthen the last number and a tab would add a
        // field.
        const std::string padded = line + std::string(16, static_cast<char>(random() % 2 == 0 ? '7' : '\t'));
        stored_purchase fast;
        stored_purchase plain;
        const std::string fast_problem = read_record_line_padded(std::string_view(padded).substr(0, line.size()), fast);
        ASSERT_EQ(fast_problem, read_record_line(line, fast)) << line;
        ASSERT_EQ(fast_problem, plain_record_line(line, plain)) << line;
        // A refused line has no values to compare; that the readers gave the same reason is all
        // there is to check.
        if (!fast_problem.empty()) {
            continue;
        }
        ASSERT_EQ(fast.date, plain.date) << line;
        ASSERT_EQ(fast.car_type, plain.car_type) << line;
        for (const auto& [one, other] : {std::pair{fast.exact_odometer, plain.exact_odometer},
                                         std::pair{fast.exact_fuel_quantity, plain.exact_fuel_quantity},
                                         std::pair{fast.exact_total_cost, plain.exact_total_cost}}) {
            ASSERT_EQ(one.held, other.held) << line;
            // Units and scale are compared only where the number is held exactly.
            if (one.held) {
                ASSERT_EQ(one.units, other.units) << line;
                ASSERT_EQ(one.scale, other.scale) << line;
            }
        }
        // Compared with ==, not within a tolerance: a difference in the last bit is a failure.
        ASSERT_EQ(fast.odometer, plain.odometer) << line;
        ASSERT_EQ(fast.fuel_quantity, plain.fuel_quantity) << line;
        ASSERT_EQ(fast.total_cost, plain.total_cost) << line;
    }
}

// What the recorder writes for any value, the report reads back as exactly
// that double.
TEST(record_line_round_trip, the_report_reads_back_every_value_the_recorder_writes)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> everyday(0, 1e6);
    for (int round = 0; round < 100'000; ++round) {
        purchase_entry entry;
        entry.date = "d";
        entry.car_type = "c";
        // Random bits taken as a double reach both signs and the whole range of exponents, which a
        // uniform distribution would hardly touch. memcpy is the defined way to reinterpret them.
        std::uint64_t bits = random();
        std::memcpy(&entry.odometer, &bits, sizeof bits);
        entry.fuel_quantity = everyday(random);
        // Negative and below 1e-294 in size, so the line carries a sign and usually an exponent of
        // three digits.
        entry.total_cost = -everyday(random) * 1e-300;
        // Infinities and NaN are passed over: the reader takes "inf" for no number, and a NaN is
        // not equal even to itself.
        if (!std::isfinite(entry.odometer)) {
            continue;
        }
        std::string line = record_line(entry);
        line.pop_back();  // the line feed
        stored_purchase purchase;
        // Half of the odometer readings are negative and some are beyond 1e300, yet no problem is
        // expected: read_record_line takes such values, while read_purchases skips those lines in
        // the table above.
        ASSERT_EQ(read_record_line(line, purchase), "") << line;
        ASSERT_EQ(purchase.odometer, entry.odometer) << line;
        ASSERT_EQ(purchase.fuel_quantity, entry.fuel_quantity) << line;
        ASSERT_EQ(purchase.total_cost, entry.total_cost) << line;
    }
}

}  // namespace
