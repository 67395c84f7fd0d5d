/*
 * Checks how one word or one number is read from a stream, and what state the read leaves behind
 * for the next one. read_once performs a single read and records the value, the outcome, the fail
 * and end flags and the unread text; expect_read compares all five with a row of a table. The
 * input_state tests then make several reads on one stream, because the flags set by one read
 * decide whether the next one starts at all.
 */
#include "record_format/purchase_entry.hpp"
#include "recorder/entry_reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// A number too large for a double is expected to leave this value with the sign typed, not an
// infinity.
constexpr double largest = std::numeric_limits<double>::max();
using namespace std::string_literals;

// What one read left behind.
template <typename Value>
struct read_result {
    // Holds the start value if the read did not write to it.
    Value value;
    read_outcome outcome;
    bool failed;
    bool ended;
    // The text still unread after the read, whitespace included.
    std::string pending;
};

// The caller chooses the start value so that a read which leaves its target alone can be told from
// one that writes to it. The reader is any callable that takes the stream and the value and
// returns a read_outcome.
template <typename Value, typename Reader>
read_result<Value> read_once(const std::string& input, Value start, Reader reader)
{
    std::istringstream stream(input);
    Value value = start;
    const read_outcome outcome = reader(stream, value);
    // Both flags are copied before clear() wipes them. The iterators below then take the rest
    // straight from the stream's buffer, so no whitespace is skipped and a line end left behind
    // shows up in the result.
    const bool failed = stream.fail();
    const bool ended = stream.eof();
    stream.clear();
    std::string pending{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return {value, outcome, failed, ended, pending};
}

// One row of a reading table: the input and what one read must leave.
template <typename Value>
struct read_case {
    // Takes the expected result as separate arguments, so that a row of a table can be one flat
    // list.
    read_case(std::string typed, Value value, read_outcome outcome, bool failed, bool ended, std::string pending)
        : input(std::move(typed)), expected{std::move(value), outcome, failed, ended, std::move(pending)}
    {
    }

    std::string input;
    read_result<Value> expected;
};

// Value is deduced from the row and from the start value, and the two must agree; a start for
// words therefore has to be a std::string, as in "before"s, and not a plain literal.
template <typename Value, typename Reader>
void expect_read(const read_case<Value>& row, Value start, Reader reader)
{
    const auto result = read_once(row.input, start, reader);
    EXPECT_EQ(result.value, row.expected.value);
    // -0.0 and 0.0 compare equal, so the sign is checked on its own. Without this the rows "-0"
    // and "-1e-400" would also pass with a positive zero.
    if constexpr (std::is_same_v<Value, double>) {
        EXPECT_EQ(std::signbit(result.value), std::signbit(row.expected.value));
    }
    EXPECT_EQ(result.outcome, row.expected.outcome);
    EXPECT_EQ(result.failed, row.expected.failed);
    EXPECT_EQ(result.ended, row.expected.ended);
    EXPECT_EQ(result.pending, row.expected.pending);
}

using word_case = read_case<std::string>;

class entry_word : public testing::TestWithParam<word_case> {};

TEST_P(entry_word, takes_one_word_and_leaves_the_rest)
{
    expect_read(GetParam(), "before"s, read_entry_word);
}

// A word that runs up to the end of the input sets the end flag but does not fail. Only input with
// no word in it fails, and then the value keeps its start, "before".
INSTANTIATE_TEST_SUITE_P(
    cases, entry_word,
    testing::Values(
        word_case{"13/09/15\n", "13/09/15", read_outcome::value_read, false, false, "\n"},
        word_case{"\n\n  \t13 / 09\n", "13", read_outcome::value_read, false, false, " / 09\n"},
        // All six whitespace codes end a word and are skipped before one.
        word_case{" \t\n\v\f\rSedan\vx", "Sedan", read_outcome::value_read, false, false, "\vx"},
        word_case{"Sedan", "Sedan", read_outcome::value_read, false, true, ""},
        // Bytes that some locales call space, NUL and other controls stay in the word.
        word_case{"a\xa0\x85\x1b"s + '\0' + "b c", "a\xa0\x85\x1b"s + '\0' + "b", read_outcome::value_read, false,
                  false, " c"},
        word_case{"", "before", read_outcome::input_ended, true, true, ""},
        word_case{" \n\t\n", "before", read_outcome::input_ended, true, true, ""}));

TEST(entry_word, keeps_a_word_of_any_length_whole)
{
    // The line end before the word is skipped, and the space after it stays unread.
    const std::string long_word(1'000'003, 'x');
    const auto result = read_once("\n" + long_word + " next", ""s, read_entry_word);
    EXPECT_EQ(result.value, long_word);
    EXPECT_EQ(result.pending, " next");
}

using decimal_case = read_case<double>;

class decimal_entry : public testing::TestWithParam<decimal_case> {};

TEST_P(decimal_entry, reads_one_number_by_the_entry_rules)
{
    // The start of -99 survives only where the input ends before a number begins. Text that is no
    // number leaves 0, and a number out of range leaves the largest double with its sign.
    expect_read(GetParam(), -99.0, [](std::istream& input, double& value) { return read_decimal_entry(input, value); });
}

constexpr auto read = read_outcome::value_read;
constexpr auto not_a_number = read_outcome::not_a_number;
constexpr auto too_large = read_outcome::too_large;

// The number read is the longest run that can still be one: "1e5e3" gives 100000 and leaves "e3".
// 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to 2^53. The last row is
// 10^-5001 times 10^5000, so neither the digits nor the exponent may be cut short before they are
// combined to 0.1.
INSTANTIATE_TEST_SUITE_P(
    accepted, decimal_entry,
    testing::Values(
        decimal_case{"870.5\n", 870.5, read, false, false, "\n"},
        decimal_case{"\n \n+007 x", 7, read, false, false, " x"},
        decimal_case{"4.5e1", 45, read, false, true, ""},
        decimal_case{"4.5E+1\n", 45, read, false, false, "\n"},
        decimal_case{"-2.5e-3 ", -0.0025, read, false, false, " "},
        decimal_case{".5\n", 0.5, read, false, false, "\n"},
        decimal_case{"5.\n", 5, read, false, false, "\n"},
        decimal_case{"-0\n", -0.0, read, false, false, "\n"},
        // Collection stops at the first character that cannot continue the number.
        decimal_case{"45,5\n", 45, read, false, false, ",5\n"},
        decimal_case{"1.2.3", 1.2, read, false, false, ".3"},
        decimal_case{"1e5e3", 100000, read, false, false, "e3"},
        decimal_case{"1e5.3", 100000, read, false, false, ".3"},
        decimal_case{"40litres", 40, read, false, false, "litres"},
        decimal_case{"5-3", 5, read, false, false, "-3"},
        decimal_case{"7e+05x", 700000, read, false, false, "x"},
        // Correctly rounded: a tie goes to even, the smallest normal, underflow to the nearest double.
        decimal_case{"9007199254740993", 9007199254740992.0, read, false, true, ""},
        decimal_case{"2.2250738585072011e-308", 2.2250738585072011e-308, read, false, true, ""},
        decimal_case{"1e-400\n", 0, read, false, false, "\n"},
        decimal_case{"-1e-400\n", -0.0, read, false, false, "\n"},
        decimal_case{"3e-324\n", 4.9406564584124654e-324, read, false, false, "\n"},
        decimal_case{"0e999999999999999999999 ", 0, read, false, false, " "},
        decimal_case{"1.7976931348623157e308\n", largest, read, false, false, "\n"},
        // A hexadecimal number reads as its leading 0.
        decimal_case{"0x1p3\n", 0, read, false, false, "x1p3\n"},
        decimal_case{"0." + std::string(5000, '0') + "1e5000\n", 0.1, read, false, false, "\n"}));

// Each row sets the fail flag, but what is consumed differs. "abc" cannot begin a number and stays
// whole; from "1e+x" the "1e+" is taken and only "x" is left. In "-.e1" no digit comes before the
// "e", so collection stops there. 1.8e308 lies just above the largest double, about 1.797e308.
INSTANTIATE_TEST_SUITE_P(
    refused, decimal_entry,
    testing::Values(
        decimal_case{"abc\n", 0, not_a_number, true, false, "abc\n"},
        decimal_case{"inf\n", 0, not_a_number, true, false, "inf\n"},
        decimal_case{"nan\n", 0, not_a_number, true, false, "nan\n"},
        decimal_case{",5\n", 0, not_a_number, true, false, ",5\n"},
        decimal_case{"e5\n", 0, not_a_number, true, false, "e5\n"},
        decimal_case{"\xa0" "5", 0, not_a_number, true, false, "\xa0" "5"},
        // What was collected is consumed even when it is not a number.
        decimal_case{"-x", 0, not_a_number, true, false, "x"},
        decimal_case{"+-5", 0, not_a_number, true, false, "-5"},
        decimal_case{"-.e1\n", 0, not_a_number, true, false, "e1\n"},
        decimal_case{".", 0, not_a_number, true, true, ""},
        decimal_case{"1e", 0, not_a_number, true, true, ""},
        decimal_case{"1e+x", 0, not_a_number, true, false, "x"},
        decimal_case{"1e--5", 0, not_a_number, true, false, "-5"},
        decimal_case{"1e999\n", largest, too_large, true, false, "\n"},
        decimal_case{"-1e999\n", -largest, too_large, true, false, "\n"},
        decimal_case{"1.8e308", largest, too_large, true, true, ""},
        decimal_case{"1" + std::string(400, '0') + "\n", largest, too_large, true, false, "\n"},
        decimal_case{"", -99, read_outcome::input_ended, true, true, ""},
        decimal_case{"\n\n\t ", -99, read_outcome::input_ended, true, true, ""}));

TEST(input_state, once_failed_every_read_returns_at_once_and_consumes_nothing)
{
    std::istringstream stream("x 12 word 13");
    double number = -1;
    EXPECT_EQ(read_decimal_entry(stream, number), not_a_number);
    // The failed read has written 0, so the number is set back to show that the skipped read
    // leaves it alone.
    number = -1;
    std::string word = "kept";
    EXPECT_EQ(read_entry_word(stream, word), read_outcome::skipped);
    EXPECT_EQ(read_decimal_entry(stream, number), read_outcome::skipped);
    EXPECT_EQ(word, "kept");
    EXPECT_EQ(number, -1);
    // tellg() gives -1 on a failed stream, so the flags are cleared first. Position 0 shows that
    // even the first read, which met the "x", consumed nothing.
    stream.clear();
    EXPECT_EQ(stream.tellg(), 0);
}

TEST(input_state, an_entry_that_meets_the_end_stands_and_the_next_read_fails)
{
    std::istringstream stream("Sedan");
    std::string car_type;
    double odometer = -1;
    EXPECT_EQ(read_entry_word(stream, car_type), read);
    EXPECT_EQ(car_type, "Sedan");
    // The end flag alone does not undo the entry just read; it is the next read that finds
    // nothing, fails and leaves its value as it was.
    EXPECT_TRUE(stream.eof());
    EXPECT_FALSE(stream.fail());
    EXPECT_EQ(read_decimal_entry(stream, odometer), read_outcome::input_ended);
    EXPECT_EQ(odometer, -1);
    EXPECT_TRUE(stream.fail());
}

TEST(input_state, reads_in_dialogue_order_share_one_line)
{
    std::istringstream stream("13/09/15 Sedan 870.5 40 55.20\n");
    purchase_entry entry;
    EXPECT_EQ(read_entry_word(stream, entry.date), read);
    EXPECT_EQ(read_entry_word(stream, entry.car_type), read);
    EXPECT_EQ(read_decimal_entry(stream, entry.odometer), read);
    EXPECT_EQ(read_decimal_entry(stream, entry.fuel_quantity), read);
    EXPECT_EQ(read_decimal_entry(stream, entry.total_cost), read);
    EXPECT_EQ(entry.date, "13/09/15");
    EXPECT_EQ(entry.car_type, "Sedan");
    EXPECT_EQ(entry.odometer, 870.5);
    EXPECT_EQ(entry.fuel_quantity, 40);
    EXPECT_EQ(entry.total_cost, 55.2);
    // The line end after 55.20 is still unread, so the stream has not met its end.
    EXPECT_TRUE(stream.good());
}

// Gives its text, then fails as a console whose reading breaks down does.
class breaking_buffer : public std::streambuf {
public:
    explicit breaking_buffer(std::string text) : text_(std::move(text))
    {
        // The whole text is handed out from text_ itself, so underflow() is not called until the
        // last character has been taken. The pointers are set in the body, once text_ has been
        // built.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Standard streams ask for more characters here, so the error comes in the middle of a read
    // and not when the stream is opened.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(input_state, a_read_error_ends_the_input_instead_of_the_program)
{
    breaking_buffer buffer("13/09/15 Sed");
    std::istream stream(&buffer);
    purchase_entry entry;
    EXPECT_EQ(read_entry_word(stream, entry.date), read);
    // "Sed" is cut off by the error and not by a space, so it does not count as a word read. The
    // failed state then makes the next read skip.
    EXPECT_EQ(read_entry_word(stream, entry.car_type), read_outcome::input_ended);
    EXPECT_EQ(read_decimal_entry(stream, entry.odometer), read_outcome::skipped);
    EXPECT_EQ(entry.date, "13/09/15");
    EXPECT_TRUE(stream.fail());
    EXPECT_TRUE(stream.eof());
}

}  // namespace
