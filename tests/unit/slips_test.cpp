// The slips of a log kept by hand, each in a small log worked by hand: a
// car type steady at 7 litres per 100 km, filling 35 litres every 500 km at
// 1.50 a litre, with one slip put in (twelve purchases, the fewest whose
// figures are judged).
#include "figures/figure_spread.hpp"
#include "figures/report_pass.hpp"
#include "held_log.hpp"
#include "reading/purchase_reading.hpp"
#include "record_format/number_text_form.hpp"
#include "slip_logs.hpp"
#include "slip_rules/usual_values.hpp"
#include "writing/line_problems.hpp"
#include "writing/problem_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct slip_case {
    const char* name;
    std::vector<fill> fills;
    std::map<std::uint64_t, std::string> in_question;
    // The line whose figure the slip changes, its distance and figure.
    std::uint64_t closing_line;
    std::optional<double> distance;
    std::optional<double> figure;
    // The car type's average and distance driven.
    double average;
    double driven;
};

std::vector<fill> with(std::vector<fill> fills, std::size_t index, fill changed)
{
    fills[index] = std::move(changed);
    return fills;
}

// Every fill's cost at another price per litre.
std::vector<fill> at_price(std::vector<fill> fills, double price)
{
    for (fill& each : fills) {
        each.cost = each.litres * price;
    }
    return fills;
}

std::vector<fill> without(std::vector<fill> fills, std::size_t index)
{
    fills.erase(fills.begin() + static_cast<std::ptrdiff_t>(index));
    return fills;
}

std::vector<slip_case> slip_cases()
{
    std::vector<fill> top_up = steady();
    // 10 litres at 250 km into a stretch; the next fill needs 10 fewer.
    top_up[5] = {12250, 10, 15};
    top_up.insert(top_up.begin() + 6, fill{12500, 25, 37.5});
    std::vector<fill> two_top_ups = steady();
    two_top_ups[5] = {12150, 5, 7.5};
    two_top_ups.insert(two_top_ups.begin() + 6, {{12300, 5, 7.5}, {12500, 25, 37.5}});
    // 30 litres where 35 would fill the tank, then 10 litres 40 km on:
    // only the two stretches together give a usual figure.
    std::vector<fill> partial = steady();
    partial[5] = {12500, 30, 45};
    partial.insert(partial.begin() + 6, fill{12540, 10, 15});
    partial[7] = {13000, 32.2, 48.3};
    std::vector<fill> twice = steady();
    twice.insert(twice.begin() + 5, twice[4]);
    std::vector<fill> other_capitals = steady();
    other_capitals[4].car_type = "sedan";
    std::vector<fill> last_below = steady();
    last_below.back() = {15000, 36, 54};
    // The price falls below half and stays there.
    std::vector<fill> price_moved = steady(20);
    for (std::size_t index = 10; index < price_moved.size(); ++index) {
        price_moved[index].cost = 24.5;
    }
    // 10 litres where 35 would fill, then 1000 km on a fill larger than any
    // before, whose own figure is not far off: together usual.
    std::vector<fill> short_then_large = steady();
    short_then_large[5] = {12500, 10, 15};
    short_then_large[6] = {13500, 95, 142.5};
    for (std::size_t index = 7; index < short_then_large.size(); ++index) {
        short_then_large[index].odometer += 500;
    }
    // Prices fall by a quarter for good, then litres with a digit too many:
    // judged against the prices around it, not those of long ago.
    std::vector<fill> fallen_then_litres = steady(20);
    for (std::size_t index = 8; index < fallen_then_litres.size(); ++index) {
        fallen_then_litres[index].cost = 35 * 1.1;
    }
    fallen_then_litres[11].litres = 350;
    // The price falls below half for good four purchases before the end.
    std::vector<fill> halved_at_the_end = steady(14);
    for (std::size_t index = 10; index < halved_at_the_end.size(); ++index) {
        halved_at_the_end[index].cost = 24.5;
    }
    // 850 km on 0.7 of the usual fuel, among 30 steady fills: named
    // wherever it stands.
    const auto long_and_short_at = [](std::size_t index) {
        std::vector<fill> fills = steady(30);
        for (std::size_t each = index; each < fills.size(); ++each) {
            fills[each].odometer += 350;
        }
        fills[index].litres = 41.65;
        fills[index].cost = 41.65 * 1.5;
        return fills;
    };
    // 11200 typed 1100, a digit dropped: taken as 11000 the stretches
    // around it read 9.3 and 5.0, so it is set aside instead.
    std::vector<fill> digit_dropped = steady();
    digit_dropped[1] = {10400, 28, 42};
    digit_dropped[2] = {1100, 56, 84};
    digit_dropped[3] = {11700, 35, 52.5};
    digit_dropped[4] = {12000, 21, 31.5};
    return {
        // Typed between its neighbours, one digit wrong: the stretches
        // around it read 4.4 and 17.5; one reading a digit away makes both
        // usual.
        {"a_reading_too_high_between_its_neighbours", with(steady(), 4, {12300, 35, 52.5}),
         {{5, "reading 12300 taken as 12000"}}, 5, 500, 7, 7, 5500},
        // 17.5 then 4.4, and no reading a digit away fits: set aside.
        {"a_reading_too_low_between_its_neighbours", with(steady(), 4, {11700, 35, 52.5}), {{5, "mistyped reading?"}},
         6, 1000, 7, 7, 5500},
        {"a_short_fill_then_a_fill_larger_than_any", short_then_large, {{6, "top-up?"}}, 7, 1500, 7, 7, 6000},
        {"a_swap_at_1_30_a_litre", with(at_price(steady(), 1.3), 4, {12000, 45.5, 35}),
         {{5, "litres and cost swapped"}}, 5, 500, 7, 7, 5500},
        {"a_swap_at_100_a_litre", with(at_price(steady(), 100), 4, {12000, 3500, 35}),
         {{5, "litres and cost swapped"}}, 5, 500, 7, 7, 5500},
        // Within 15 % of 1 a litre a swap cannot be told: taken as typed.
        {"a_swap_at_1_10_a_litre_not_told", with(at_price(steady(), 1.1), 4, {12000, 38.5, 35}), {}, 5, 500, 7.7,
         100.0 * (10 * 35 + 38.5) / 5500, 5500},
        {"litres_with_a_digit_too_many_after_prices_fell", fallen_then_litres, {{12, "litres 350 taken as 35"}}, 12,
         500, 7, 7, 9500},
        {"a_digit_dropped_that_no_power_of_ten_mends", digit_dropped, {{3, "mistyped reading?"}}, 4, 1300, 7, 7,
         5500},
        // Too few purchases to tell what is usual: only the reading out of
        // order is named, and the car type is still judged.
        {"a_small_log_with_one_slip", with(steady(7), 4, {1200, 35, 52.5}), {{5, "mistyped reading?"}}, 6, 1000, 7,
         7, 3000},
        {"a_price_that_halves_for_good_near_the_end", halved_at_the_end, {}, 14, 500, 7, 7, 6500},
        // A price far off that nothing mends, whose litres put the stretch
        // far off too: left out of consumption as well as of the prices.
        {"a_price_far_off_with_litres_far_off", with(steady(), 4, {12000, 100, 52.5}), {{5, "price far off?"}}, 5,
         500, std::nullopt, 7, 5500},
        // Nine purchases, the last reading with a digit too many: longer
        // than three tanks drive, set aside.
        {"the_last_reading_of_a_short_log_with_a_digit_too_many", with(steady(9), 8, {140000, 35, 52.5}),
         {{9, "mistyped reading?"}}, 9, std::nullopt, std::nullopt, 7, 3500},
        // A point slipped in the reading: taken as the reading that fits.
        {"a_reading_with_a_digit_too_many", with(steady(), 4, {120000, 35, 52.5}),
         {{5, "reading 120000 taken as 12000"}}, 5, 500, 7, 7, 5500},
        {"a_reading_with_a_digit_too_few", with(steady(), 4, {1200, 35, 52.5}), {{5, "reading 1200 taken as 12000"}},
         5, 500, 7, 7, 5500},
        // No power of ten fits: set aside, the next figure runs over both.
        {"a_reading_out_of_order", with(steady(), 4, {13700, 35, 52.5}), {{5, "mistyped reading?"}}, 6, 1000, 7, 7,
         5500},
        {"a_top_up", top_up, {{6, "top-up?"}}, 7, 500, 7, 7, 5500},
        {"two_top_ups_in_a_row", two_top_ups, {{6, "top-up?"}, {7, "top-up?"}}, 8, 500, 7, 7, 5500},
        {"a_partial_fill_shown_by_the_short_stretch_after_it", partial, {{6, "top-up?"}}, 7, 540, 100.0 * 40 / 540,
         100.0 * 387.2 / 5500, 5500},
        // The 1000 km without a figure still count as driven.
        {"a_fill_not_recorded", without(steady(13), 5), {{6, "fill not recorded?"}}, 6, 1000, std::nullopt, 7, 6000},
        // Of a usual length, but far short of fuel and not made up for.
        {"a_long_stretch_short_of_fuel_in_the_middle", long_and_short_at(20), {{21, "fill not recorded?"}}, 21, 850,
         std::nullopt, 7, 14850},
        {"a_long_stretch_short_of_fuel_near_the_end", long_and_short_at(28), {{29, "fill not recorded?"}}, 29, 850,
         std::nullopt, 7, 14850},
        {"a_usual_stretch_short_of_fuel", with(steady(), 5, {12500, 12, 18}), {{6, "fill not recorded?"}}, 6, 500,
         std::nullopt, 7, 5500},
        {"litres_and_cost_swapped", with(steady(), 4, {12000, 52.5, 35}), {{5, "litres and cost swapped"}}, 5, 500, 7,
         7, 5500},
        {"a_point_lost_in_the_cost", with(steady(), 4, {12000, 35, 5250}), {{5, "cost 5250 taken as 52.5"}}, 5, 500,
         7, 7, 5500},
        {"a_point_slipped_in_the_cost", with(steady(), 4, {12000, 35, 5.25}), {{5, "cost 5.25 taken as 52.5"}}, 5,
         500, 7, 7, 5500},
        {"a_digit_too_many_in_the_litres", with(steady(), 4, {12000, 350, 52.5}), {{5, "litres 350 taken as 35"}}, 5,
         500, 7, 7, 5500},
        // Counted once: the same sums as without it.
        {"a_purchase_recorded_twice", twice, {{6, "recorded twice?"}}, 7, 500, 7, 7, 5500},
        // Counted as Sedan: one car type with one stretch over it.
        {"a_car_type_in_other_capitals", other_capitals, {}, 6, 500, 7, 7, 5500},
        // Nothing after it to tell which reading is wrong.
        {"a_last_reading_below_the_one_before", last_below, {{12, "reading not above the previous"}}, 12,
         std::nullopt, std::nullopt, 7, 5000},
        // Far more than any tank drives, and no power of ten fits: its
        // kilometres are not driven.
        {"a_last_reading_far_above", with(steady(), 11, {150200, 35, 52.5}), {{12, "mistyped reading?"}}, 12,
         std::nullopt, std::nullopt, 7, 5000},
        {"a_first_reading_out_of_order", with(steady(), 0, {100000, 35, 52.5}), {{1, "mistyped reading?"}}, 2,
         std::nullopt, std::nullopt, 7, 5000},
        {"a_price_that_moves_for_good", price_moved, {}, 11, 500, 7, 7, 9500},
    };
}

void PrintTo(const slip_case& each, std::ostream* out)
{
    *out << each.name;
}

class slips : public testing::TestWithParam<slip_case> {};

TEST_P(slips, are_named_at_their_line_and_the_figures_kept_right)
{
    const slip_case& expected = GetParam();
    const judged_log log(expected.fills);
    const std::string because = "problem lines:\n" + log.problem_text.str();
    EXPECT_EQ(log.in_question(), expected.in_question) << because;
    const purchase_figures& closing = log.lines.at(expected.closing_line);
    EXPECT_EQ(closing.distance_km, expected.distance) << because;
    EXPECT_EQ(closing.litres_per_100km, expected.figure) << because;
    EXPECT_DOUBLE_EQ(*litres_per_100km(log.car()), expected.average) << because;
    EXPECT_EQ(log.car().distance_km.value(), expected.driven) << because;
    for (const auto& [line, note] : expected.in_question) {
        EXPECT_NE(log.problem_text.str().find("log:" + std::to_string(line) + ": "), std::string::npos) << because;
    }
}

INSTANTIATE_TEST_SUITE_P(small_logs, slips, testing::ValuesIn(slip_cases()),
                         [](const testing::TestParamInfo<slip_case>& each) { return std::string(each.param.name); });

TEST(slips_named, say_what_was_seen_and_what_the_report_did)
{
    std::vector<fill> fills = steady();
    fills[4].odometer = 120000;
    fills[6].cost = 3.6;
    fills[8].car_type = "sedan";
    const judged_log log(fills);
    EXPECT_EQ(log.problem_text.str(),
              "log:5: the odometer reading 120000 is out of order with the readings around it, 11500 on line 4 and "
              "12500 on line 6; it looks like 12000, and is taken so\n"
              "log:7: the price per litre, 0.10, is far from the car type's usual 1.50 and from the purchases after "
              "it: the cost 3.6 or the litres 35 look wrong (35 litres at the usual price cost about 52.50); this "
              "price is left out of the prices per litre\n"
              "log:9: the car type \"sedan\" (1 purchase) differs from \"Sedan\" (11 purchases) only in capitals; both "
              "are counted as \"Sedan\"\n");
    ASSERT_EQ(log.pass.totals().cars().size(), 1U);
    EXPECT_EQ(log.pass.totals().cars()[0].car_type, "Sedan");
    // The price left out counts in no price per litre; its cost still counts.
    EXPECT_EQ(price_per_litre(log.car()), 1.5);
    EXPECT_EQ(log.car().cost.value(), 52.5 * 11 + 3.6);
}

// Three spellings of one car type: each pair is named, and counted under
// the spelling every table shows, the most frequent of all.
TEST(slips_named, capitals_counted_as_the_tables_spell_them)
{
    std::vector<fill> fills = steady();
    for (const std::size_t index : {2U, 4U, 6U, 8U}) {
        fills[index].car_type = "SEDAN";
    }
    for (const std::size_t index : {3U, 5U}) {
        fills[index].car_type = "sedan";
    }
    const judged_log log(fills);
    const std::string named = log.problem_text.str();
    EXPECT_EQ(log.pass.totals().cars().at(0).car_type, "Sedan");
    EXPECT_EQ(std::count(named.begin(), named.end(), '\n'), 3) << named;
    EXPECT_NE(named.find("\"sedan\" (2 purchases) differs from \"SEDAN\" (4 purchases) only in capitals; both are "
                         "counted as \"Sedan\""),
              std::string::npos)
        << named;
    EXPECT_EQ(named.find("counted as \"SEDAN\""), std::string::npos) << named;
}

// Taken as recorded, nothing is judged but readings not above the previous:
// every line its own, car types in other capitals apart.
TEST(slips_named, not_at_all_taken_as_recorded)
{
    std::vector<fill> fills = with(steady(), 4, {12000, 35, 5250});
    fills[8].car_type = "sedan";
    fills.insert(fills.begin() + 3, fills[2]);
    const judged_log log(fills, true);
    EXPECT_EQ(log.in_question(), (std::map<std::uint64_t, std::string>{{4, "reading not above the previous"}}));
    EXPECT_EQ(log.pass.totals().cars().size(), 2U);
    EXPECT_NE(log.problem_text.str().find("they are counted apart"), std::string::npos);
}

// The median of the last eight through a fixed network of comparisons:
// every order of eight values of 0 and 1 (which proves the network), and
// values added past the eight kept, the median always of the last eight.
TEST(usual_values, the_median_of_the_last_eight)
{
    for (unsigned bits = 0; bits < 256; ++bits) {
        usual_values values;
        std::vector<double> added;
        for (unsigned place = 0; place < 8; ++place) {
            added.push_back((bits >> place) & 1U);
            values.add(added.back());
        }
        std::sort(added.begin(), added.end());
        EXPECT_EQ(values.last_median(), (added[3] + added[4]) / 2) << bits;
    }
    usual_values values;
    for (const double value : {100.0, 100.0, 100.0, 1.0, 7.0, 3.0, 5.0, 2.0, 8.0, 6.0, 4.0}) {
        values.add(value);
    }
    EXPECT_EQ(values.last_median(), 4.5);
    for (const double value : {9.0, 9.0, 9.0, 9.0, 9.0}) {
        values.add(value);
    }
    EXPECT_EQ(values.median(nullptr, 0), 9);
}

// The spread that decides how much of a car type is judged: figures of
// next to no distance (endless) and price steps of nothing tell none.
TEST(figure_spread, leaves_endless_figures_out)
{
    const double endless = std::numeric_limits<double>::infinity();
    EXPECT_EQ(middle_half_spread({}), 0);
    EXPECT_EQ(middle_half_spread({endless}), endless);
    EXPECT_EQ(middle_half_spread({std::nan(""), endless}), endless);
    EXPECT_EQ(middle_half_spread({8.0, endless, 8.0, std::nan(""), 8.0}), 0);
    EXPECT_EQ(middle_half_spread({8.0}), 0);
}

// Two car types interleaved are judged each against its own purchases.
TEST(slips_judged, per_car_type_when_interleaved)
{
    std::vector<fill> fills;
    for (const fill& each : steady(12)) {
        fills.push_back(each);
        fills.push_back({each.odometer * 2, 60, 90, "Van"});
    }
    fills[15].odometer = 13500 * 2 + 100000;  // Van's eighth reading
    const judged_log log(fills);
    EXPECT_EQ(log.in_question(), (std::map<std::uint64_t, std::string>{{16, "mistyped reading?"}}));
    EXPECT_EQ(log.lines.at(18).litres_per_100km, 6);
    EXPECT_EQ(litres_per_100km(log.car(0)), 7);
    EXPECT_EQ(litres_per_100km(log.car(1)), 6);
}

}  // namespace
