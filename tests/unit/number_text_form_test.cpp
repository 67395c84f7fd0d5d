/*
 * Checks how numbers are written and read, against the standard library and against each other.
 * Tables of fixed cases pin the text format_number gives, first with the default exponent width
 * and then under settings of an environment variable; a loop then reads the texts of random
 * doubles back with strtod. The rest builds number texts, by enumeration and at random, and
 * compares the plain reading, the padded reading and number_from_text on them. The seeds are
 * constants, so a failing text comes up again on the next run.
 */
#include "record_format/number_text_form.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct form_case {
    double value;
    const char* text;
};

class number_text_form : public testing::TestWithParam<form_case> {
protected:
    // A width set in the shell that starts the tests would turn an expected "1e-005" into "1e-05".
    void SetUp() override { remove_environment("PRINTF_EXPONENT_DIGITS"); }
};

TEST_P(number_text_form, writes_the_value)
{
    EXPECT_EQ(format_number(GetParam().value), GetParam().text);
}

// Six digits are enough to read each of these back, even the smallest subnormal, whose neighbours
// are so far apart that "4.94066e-324" still finds it. 1e-320 comes out as "9.99989e-321" because
// that is the nearest double. Trailing zeros are dropped, and so is the sign of -0.0.
INSTANTIATE_TEST_SUITE_P(
    six_digits_or_fewer, number_text_form,
    testing::Values(
        form_case{45.50, "45.5"}, form_case{40, "40"}, form_case{0.1, "0.1"}, form_case{870.25, "870.25"},
        form_case{55.20, "55.2"}, form_case{-45.5, "-45.5"}, form_case{0.0, "0"}, form_case{-0.0, "0"},
        // The plain range ends at a decimal exponent of -4 below and 6 above.
        form_case{1.2e6, "1.2e+006"}, form_case{1e6, "1e+006"}, form_case{999999, "999999"},
        form_case{100000, "100000"}, form_case{0.0001, "0.0001"}, form_case{0.00012345, "0.00012345"},
        form_case{1e-5, "1e-005"}, form_case{-1.5e-5, "-1.5e-005"}, form_case{1e100, "1e+100"},
        form_case{2.5e-300, "2.5e-300"}, form_case{4.9406564584124654e-324, "4.94066e-324"},
        form_case{1e-320, "9.99989e-321"}));

// The choice of form depends on the digits needed as well as on the size: 123456789012 needs 12
// and stays plain at exponent 11, while 12345678.9e10 needs 9 and has exponent 17. The literal
// ending in 993 lies one past 2^53, where doubles are two apart, so it is already the one ending
// in 992 when format_number gets it.
INSTANTIATE_TEST_SUITE_P(
    more_digits_when_six_would_lose_the_value, number_text_form,
    testing::Values(
        form_case{1234567, "1234567"}, form_case{123456.7, "123456.7"}, form_case{999999.5, "999999.5"},
        form_case{123456789012, "123456789012"}, form_case{0.1 + 0.2, "0.30000000000000004"},
        form_case{1.0000001e-5, "1.0000001e-005"}, form_case{12345678.9e10, "1.23456789e+017"},
        form_case{-9007199254740993.0, "-9007199254740992"},
        form_case{std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        form_case{-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
        form_case{std::numeric_limits<double>::min(), "2.2250738585072014e-308"}));

struct exponent_setting_case {
    const char* setting;
    const char* text;
};

class exponent_digits : public testing::TestWithParam<exponent_setting_case> {
protected:
    // The variable belongs to the process, so a setting left behind would reach the tests that run
    // after this one.
    void TearDown() override { remove_environment("PRINTF_EXPONENT_DIGITS"); }
};

TEST_P(exponent_digits, follow_the_environment_at_each_conversion)
{
    set_environment("PRINTF_EXPONENT_DIGITS", GetParam().setting);
    EXPECT_EQ(format_number(1e-5), GetParam().text);
    // The expectation is derived from the first: a setting that gives "1e-05" must also give
    // "1.2e+06". The two values below stay the same under every setting, as 1e100 has three
    // exponent digits of its own and 45.5 is written without an exponent.
    EXPECT_EQ(format_number(1.2e6), std::string(GetParam().text) == "1e-05" ? "1.2e+06" : "1.2e+006");
    EXPECT_EQ(format_number(1e100), "1e+100");
    EXPECT_EQ(format_number(45.5), "45.5");
}

INSTANTIATE_TEST_SUITE_P(
    settings, exponent_digits,
    testing::Values(exponent_setting_case{"2", "1e-05"}, exponent_setting_case{"0", "1e-05"},
                    exponent_setting_case{"1", "1e-05"}, exponent_setting_case{"20", "1e-05"},
                    exponent_setting_case{"3", "1e-005"}, exponent_setting_case{"9", "1e-005"},
                    exponent_setting_case{"x2", "1e-005"}, exponent_setting_case{"", "1e-005"}));

// The text must read back as the same double, and no shorter text (of six
// digits or more) may do so.
TEST(number_text_form_property, reads_back_exactly_with_the_fewest_digits)
{
    std::mt19937_64 generator(20261213);
    for (int round = 0; round < 200000; ++round) {
        std::uint64_t bits = generator();
        double value = 0;
        // Random bits taken as a double reach every exponent, with subnormals, infinities and NaN
        // among them.
        std::memcpy(&value, &bits, sizeof value);
        if (round % 2 == 1) {
            // Random bits seldom give numbers of everyday size, so odd rounds take a 53-bit
            // integer, which a double holds exactly, and divide it by a power of two up to 2^79.
            value = std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(generator() % 80));
        }
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = format_number(value);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        int significant = 0;
        bool leading = true;
        // Counts digits from the first nonzero one up to the exponent: "0.30000000000000004" has
        // 17, its leading zero skipped. Without an 'e', find returns npos and substr takes the
        // whole text.
        for (char character : text.substr(0, text.find('e'))) {
            if (character >= '1' && character <= '9') {
                leading = false;
            }
            if (character >= '0' && character <= '9' && !leading) {
                ++significant;
            }
        }
        if (significant > 6) {
            char shorter[400];
            // One digit fewer must miss the value: 0.1 + 0.2 at 16 digits is "0.3", which is
            // another double.
            std::snprintf(shorter, sizeof shorter, "%.*g", significant - 1, value);
            ASSERT_NE(std::strtod(shorter, nullptr), value) << text;
        }
    }
}

// A reading of `text` followed by the bytes `after`, as a line of the
// report's buffer is, which the padded reading may look at.
struct padded_number {
    bool complete = false;
    double value = 0;
    exact_decimal exact;
    bool operator==(const padded_number& other) const
    {
        // Two refused readings are equal whatever they left in value and exact; for complete ones
        // every part counts.
        return complete == other.complete && (!complete || (value == other.value && exact.held == other.exact.held &&
                                                            exact.units == other.exact.units &&
                                                            exact.scale == other.exact.scale));
    }
};

padded_number padded_reading(const std::string& text, const std::string& after)
{
    // The view ends with the text, but the bytes after it are still in the buffer behind it.
    // Cutting the string itself would lose them.
    const std::string buffer = text + after;
    padded_number read;
    read.complete = read_complete_number_padded(std::string_view(buffer).substr(0, text.size()), read.value, read.exact);
    return read;
}

// The whole-field reading the report uses and the scanner the recorder
// reads with are one grammar: every text of up to five characters from the
// grammar's alphabet gets the same answer from both, and the same value as
// the recorder's conversion.
TEST(number_grammar, the_field_check_agrees_with_the_scanner)
{
    const std::string alphabet = "+-.eE50x";
    std::vector<std::string> texts{""};
    for (std::size_t start = 0, length = 0; length < 5; ++length) {
        // Each pass extends the texts of the previous length, from start to end, by every
        // character. The end is fixed beforehand because texts grows inside the loop; five passes
        // give 37449 texts, the empty one included.
        const std::size_t end = texts.size();
        for (std::size_t index = start; index < end; ++index) {
            for (const char character : alphabet) {
                texts.push_back(texts[index] + character);
            }
        }
        start = end;
    }
    for (const std::string& text : texts) {
        number_scanner scanner;
        bool taken = true;
        for (const char character : text) {
            // After a refusal the scanner is given nothing more. For the empty text taken stays
            // true, so is_complete() alone decides.
            taken = taken && scanner.take(static_cast<unsigned char>(character));
        }
        double value = 0;
        const bool complete = read_complete_number(text, value);
        EXPECT_EQ(complete, taken && scanner.is_complete()) << text;
        if (complete) {
            EXPECT_EQ(value, number_from_text(text)) << text;
        }
        // Nines would lengthen a number read past its end, while a tab and zeros would not, so a
        // reading that let the bytes behind the text count would differ between the two.
        EXPECT_EQ(padded_reading(text, std::string(16, '9')), padded_reading(text, std::string("\t\n") + std::string(14, '\0')))
            << text;
    }
}

// Short numbers are converted without the standard library: they must
// round exactly as it does, at every length and power of ten, and the padded
// reading, eight characters at a time, exactly as the other.
TEST(number_grammar, short_numbers_round_as_the_library_does)
{
    std::mt19937_64 random(20261214);
    for (int round = 0; round < 200'000; ++round) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text = random() % 2 == 0 ? "" : "-";
        // The point may fall before any digit or, when it equals digits, nowhere: of three digits
        // 407, 0 gives ".407", 1 gives "4.07" and 3 gives "407".
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int index = 0; index < digits; ++index) {
            if (index == point) {
                text += '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 2 == 0) {
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        }
        double value = 0;
        exact_decimal exact;
        ASSERT_TRUE(read_complete_number(text, value, &exact)) << text;
        ASSERT_EQ(value, number_from_text(text)) << text;
        // -0.0 == 0.0 holds, so the comparison above cannot tell whether "-0" kept its sign.
        ASSERT_EQ(std::signbit(value), std::signbit(number_from_text(text))) << text;
        const padded_number padded = padded_reading(text, "1234567812345678");
        ASSERT_TRUE(padded.complete) << text;
        ASSERT_EQ(padded.value, value) << text;
        ASSERT_EQ(std::signbit(padded.value), std::signbit(value)) << text;
        ASSERT_EQ(padded.exact.held, exact.held) << text;
        if (exact.held) {
            ASSERT_EQ(padded.exact.units, exact.units) << text;
            ASSERT_EQ(padded.exact.scale, exact.scale) << text;
        }
    }
}

}  // namespace
