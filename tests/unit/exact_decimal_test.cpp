/*
 * Checks decimal numbers held as whole units and a scale, and the sums and quotients made from
 * them. Texts go through read_complete_number, which gives the nearest double and the exact form
 * together; decimal_sum takes both, so that it can go on with the double once the exact form no
 * longer fits.
 */
#include "figures/decimal_sum.hpp"
#include "record_format/number_text_form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text must read as a number even where its exact form is not held, as with 1e300.
exact_decimal exact_of(const std::string& text)
{
    double value = 0;
    exact_decimal exact;
    EXPECT_TRUE(read_complete_number(text, value, &exact)) << text;
    return exact;
}

TEST(exact_decimal, holds_the_numbers_people_type_and_nothing_it_cannot)
{
    struct number_case {
        std::string text;
        bool held;
        std::int64_t units;
        int scale;
    };
    // The value is units / 10^scale, and a typed zero at the end counts: 55.20 is 5520 with scale
    // 2. An exponent moves the scale, so 870.5e-2 goes from scale 1 to 3, and 1.2e+006 is written
    // out as 1200000 with scale 0.
    const std::vector<number_case> cases{
        {"55.20", true, 5520, 2},          {"-0.5", true, -5, 1},
        {"1.2e+006", true, 1200000, 0},    {"870.5e-2", true, 8705, 3},
        {"123456789012345678", true, 123456789012345678, 0},
        {"1234567890123456789", false, 0, 0},  // nineteen digits
        {"1e-19", false, 0, 0},            {"1e300", false, 0, 0},
    };
    for (const number_case& each : cases) {
        const exact_decimal exact = exact_of(each.text);
        EXPECT_EQ(exact.held, each.held) << each.text;
        if (each.held) {
            EXPECT_EQ(exact.units, each.units) << each.text;
            EXPECT_EQ(exact.scale, each.scale) << each.text;
        }
    }
}

// Floating addition of these two-decimal costs gives 513.1800000000001
// or so; the exact sum reads as what was typed, and a quotient of sums is
// the double nearest the exact quotient.
TEST(decimal_sum, sums_read_as_what_was_typed)
{
    decimal_sum cost;
    decimal_sum floating_check;
    double floating = 0;
    for (int purchase = 0; purchase < 80; ++purchase) {
        const std::string text = purchase % 2 == 0 ? "6.41" : "6.42";
        double value = 0;
        exact_decimal exact;
        read_complete_number(text, value, &exact);
        cost.add(value, exact);
        floating += value;
    }
    // 40 * 6.41 + 40 * 6.42 = 513.2.
    EXPECT_EQ(format_number(cost.value()), "513.2");
    EXPECT_EQ(cost.value(), 513.2);
    EXPECT_NE(floating, 513.2);  // what the exact sum mends
    EXPECT_EQ(exact_quotient(exact_of("55.2"), exact_of("40")), 1.38);
    // The third argument multiplies the quotient: 44.8 / 400 * 100 = 11.2. A divisor of zero gives
    // an empty result.
    EXPECT_EQ(exact_quotient(exact_of("44.8"), exact_of("400"), 100), 11.2);
    EXPECT_FALSE(exact_quotient(exact_of("1"), exact_of("0")).has_value());
}

TEST(decimal_sum, goes_on_in_doubles_past_what_it_holds_exactly)
{
    decimal_sum sum;
    double value = 0;
    exact_decimal exact;
    read_complete_number("900000000000000000", value, &exact);
    for (int count = 0; count < 11; ++count) {
        sum.add(value, exact);  // past 2^63 units at the eleventh
    }
    EXPECT_FALSE(sum.exact().held);
    EXPECT_EQ(sum.value(), 9.9e18);
    sum.add(0.5, exact_of("0.5"));
    // Doubles of this size lie 2048 apart, so adding 0.5 changes nothing; in the same way 9.9e18
    // vanishes beside 1e300 below.
    EXPECT_EQ(sum.value(), 9.9e18);
    read_complete_number("1e300", value, &exact);
    sum.add(value, exact);
    EXPECT_EQ(sum.value(), 1e300);
}

}  // namespace
