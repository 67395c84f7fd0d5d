#include "car_figures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A small record file worked by hand; Sedan's fifth-line reading goes
// backwards, and Solo has a single purchase.
const std::vector<stored_purchase> purchases{
    {"01/01/26", "Sedan", 1000, 40, 60},  {"02/01/26", "Hatch", 500, 30, 45},
    {"03/01/26", "Sedan", 1500, 35, 52.5}, {"04/01/26", "Hatch", 900, 28, 42},
    {"05/01/26", "Sedan", 1400, 10, 15},  {"06/01/26", "Sedan", 2100, 42, 63},
    {"07/01/26", "Solo", 100, 20, 30},
};

class car_figures : public testing::Test {
protected:
    car_figures()
    {
        std::uint64_t line = 0;
        for (const stored_purchase& purchase : purchases) {
            each.push_back(totals.add(++line, purchase));
        }
    }

    car_totals totals;
    std::vector<purchase_figures> each;
};

TEST_F(car_figures, each_purchase_against_the_car_types_previous_one)
{
    EXPECT_EQ(each[0].distance_km, std::nullopt);
    EXPECT_EQ(each[0].litres_per_100km, std::nullopt);
    EXPECT_EQ(each[2].distance_km, 500);
    EXPECT_EQ(each[2].litres_per_100km, 100.0 * 35 / 500);
    EXPECT_EQ(each[3].litres_per_100km, 100.0 * 28 / 400);
    EXPECT_EQ(each[5].distance_km, 700);
    EXPECT_EQ(each[5].litres_per_100km, 100.0 * 42 / 700);
    EXPECT_EQ(price_per_litre(purchases[3]), 42.0 / 28);
}

TEST_F(car_figures, a_reading_that_goes_backwards_gives_no_consumption)
{
    EXPECT_TRUE(each[4].reading_not_above_previous);
    EXPECT_EQ(each[4].distance_km, -100);
    EXPECT_EQ(each[4].litres_per_100km, std::nullopt);
    EXPECT_EQ(each[4].previous_odometer, 1500);
    EXPECT_EQ(each[4].previous_line, 3U);
    EXPECT_FALSE(each[5].reading_not_above_previous);
}

TEST_F(car_figures, per_car_type_in_order_of_first_appearance)
{
    ASSERT_EQ(totals.cars().size(), 3U);
    const car_summary& sedan = totals.cars()[0];
    EXPECT_EQ(sedan.car_type, "Sedan");
    EXPECT_EQ(sedan.purchases, 4U);
    EXPECT_EQ(distance_km(sedan), 1100);
    EXPECT_EQ(sedan.litres.value(), 127);
    EXPECT_EQ(sedan.cost.value(), 190.5);
    // The first purchase's fuel was burnt before the first reading.
    EXPECT_EQ(litres_per_100km(sedan), 100.0 * (35 + 10 + 42) / 1100);
    EXPECT_EQ(cost_per_100km(sedan), 100.0 * (52.5 + 15 + 63) / 1100);
    EXPECT_EQ(price_per_litre(sedan), 190.5 / 127);
    EXPECT_EQ(sedan.min_litres_per_100km, 6);
    EXPECT_EQ(sedan.max_litres_per_100km, 7);

    const car_summary& hatch = totals.cars()[1];
    EXPECT_EQ(hatch.car_type, "Hatch");
    EXPECT_EQ(litres_per_100km(hatch), 7);
    EXPECT_EQ(cost_per_100km(hatch), 10.5);
    EXPECT_EQ(hatch.min_litres_per_100km, hatch.max_litres_per_100km);

    const car_summary& solo = totals.cars()[2];
    EXPECT_EQ(solo.purchases, 1U);
    EXPECT_EQ(distance_km(solo), 0);
    EXPECT_EQ(litres_per_100km(solo), std::nullopt);
    EXPECT_EQ(cost_per_100km(solo), std::nullopt);
    EXPECT_EQ(price_per_litre(solo), 1.5);
    EXPECT_EQ(solo.min_litres_per_100km, std::nullopt);
}

// Without readings that go backwards, the average is weighted by distance
// and so lies between the smallest and the largest per-purchase figure,
// which an average of the per-purchase figures need not.
TEST(car_figures_average, lies_between_the_per_purchase_extremes)
{
    car_totals totals;
    const std::vector<stored_purchase> fills{
        {"", "Van", 0, 50, 0}, {"", "Van", 10, 5, 0}, {"", "Van", 1010, 60, 0}, {"", "Van", 1020, 1, 0}};
    std::uint64_t line = 0;
    for (const stored_purchase& fill : fills) {
        totals.add(++line, fill);
    }
    const car_summary& van = totals.cars()[0];
    EXPECT_EQ(litres_per_100km(van), 100.0 * 66 / 1020);
    EXPECT_GE(*litres_per_100km(van), *van.min_litres_per_100km);
    EXPECT_LE(*litres_per_100km(van), *van.max_litres_per_100km);
}

TEST(compensated_sum, keeps_what_plain_addition_loses)
{
    compensated_sum sum;
    sum.add(1e16);
    for (int count = 0; count < 1000; ++count) {
        sum.add(1);
    }
    sum.add(-1e16);
    EXPECT_EQ(sum.value(), 1000);
}

}  // namespace
