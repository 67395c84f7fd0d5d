#include "figures/car_figures.hpp"
#include "figures/report_pass.hpp"
#include "held_log.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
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

// The purchases through a pass, their figures by line.
struct passed_purchases {
    explicit passed_purchases(const std::vector<stored_purchase>& lines, bool as_recorded = false)
        : log(log_of(lines)),
          pass(*log, purchase_selection{false, false, date_order::day_first, std::nullopt, std::nullopt, as_recorded},
               false)
    {
        pass.walk(nullptr, [this](std::uint64_t line, const stored_purchase&, const purchase_figures& figures,
                                  const std::optional<calendar_date>&) {
            EXPECT_EQ(line, each.size() + 1);
            each.push_back(figures);
        });
    }
    const period_sums& car(std::size_t index) const { return pass.totals().cars()[index].sums; }

    std::unique_ptr<purchase_log> log;
    report_pass pass;
    std::vector<purchase_figures> each;
};

TEST(car_figures, each_purchase_over_the_stretch_since_the_car_types_previous_one)
{
    const passed_purchases passed(purchases);
    ASSERT_EQ(passed.each.size(), purchases.size());
    EXPECT_EQ(passed.each[0].distance_km, std::nullopt);
    EXPECT_EQ(passed.each[0].litres_per_100km, std::nullopt);
    EXPECT_EQ(passed.each[2].distance_km, 500);
    EXPECT_EQ(passed.each[2].litres_per_100km, 100.0 * 35 / 500);
    EXPECT_EQ(passed.each[3].litres_per_100km, 100.0 * 28 / 400);
    EXPECT_EQ(price_per_litre(purchases[3]), 42.0 / 28);
}

// The reading of line 5 is out of order with those around it, which are in
// order: it is set aside, and line 6's figure runs from line 3 with the
// fuel of both. Taken as recorded, line 5 has no figure and line 6 runs
// from it; neither way shows a negative distance.
TEST(car_figures, a_reading_out_of_order_is_set_aside_unless_taken_as_recorded)
{
    const passed_purchases judged(purchases);
    EXPECT_EQ(judged.each[4].note, purchase_note::mistyped_reading);
    EXPECT_EQ(judged.each[4].distance_km, std::nullopt);
    EXPECT_EQ(judged.each[4].litres_per_100km, std::nullopt);
    EXPECT_EQ(judged.each[4].start_line, 3U);
    EXPECT_EQ(judged.each[4].next_line, 6U);
    EXPECT_EQ(judged.each[5].note, purchase_note::closes_a_stretch);
    EXPECT_EQ(judged.each[5].distance_km, 600);
    EXPECT_EQ(judged.each[5].litres_per_100km, 100.0 * 52 / 600);

    const passed_purchases recorded(purchases, true);
    EXPECT_EQ(recorded.each[4].note, purchase_note::reading_not_above_previous);
    EXPECT_EQ(recorded.each[4].distance_km, std::nullopt);
    EXPECT_EQ(recorded.each[5].note, purchase_note::none);
    EXPECT_EQ(recorded.each[5].distance_km, 700);
    EXPECT_EQ(recorded.each[5].litres_per_100km, 6);
    EXPECT_EQ(recorded.car(0).distance_km.value(), 1200);
    EXPECT_EQ(litres_per_100km(recorded.car(0)), 100.0 * (35 + 42) / 1200);
}

TEST(car_figures, per_car_type_in_order_of_first_appearance)
{
    const passed_purchases passed(purchases);
    ASSERT_EQ(passed.pass.totals().cars().size(), 3U);
    EXPECT_EQ(passed.pass.totals().cars()[0].car_type, "Sedan");
    const period_sums& sedan = passed.car(0);
    EXPECT_EQ(sedan.purchases, 4U);
    EXPECT_EQ(sedan.distance_km.value(), 1100);
    EXPECT_EQ(sedan.litres.value(), 127);
    EXPECT_EQ(sedan.cost.value(), 190.5);
    // The first purchase's fuel was burnt before the first reading.
    EXPECT_EQ(litres_per_100km(sedan), 100.0 * (35 + 10 + 42) / 1100);
    EXPECT_EQ(cost_per_100km(sedan), 100.0 * (52.5 + 15 + 63) / 1100);
    EXPECT_EQ(price_per_litre(sedan), 190.5 / 127);
    EXPECT_EQ(sedan.min_litres_per_100km, 7);
    EXPECT_EQ(sedan.max_litres_per_100km, 100.0 * 52 / 600);

    const period_sums& hatch = passed.car(1);
    EXPECT_EQ(passed.pass.totals().cars()[1].car_type, "Hatch");
    EXPECT_EQ(litres_per_100km(hatch), 7);
    EXPECT_EQ(cost_per_100km(hatch), 10.5);
    EXPECT_EQ(hatch.min_litres_per_100km, hatch.max_litres_per_100km);

    const period_sums& solo = passed.car(2);
    EXPECT_EQ(solo.purchases, 1U);
    EXPECT_EQ(solo.distance_km.value(), 0);
    EXPECT_EQ(litres_per_100km(solo), std::nullopt);
    EXPECT_EQ(cost_per_100km(solo), std::nullopt);
    EXPECT_EQ(price_per_litre(solo), 1.5);
    EXPECT_EQ(solo.min_litres_per_100km, std::nullopt);
}

// The average is weighted by distance and so lies between the smallest and
// the largest per-purchase figure, which an average of the per-purchase
// figures need not.
TEST(car_figures_average, lies_between_the_per_purchase_extremes)
{
    const passed_purchases passed(
        {{"", "Van", 0, 50, 0}, {"", "Van", 10, 5, 0}, {"", "Van", 1010, 60, 0}, {"", "Van", 1020, 1, 0}});
    const period_sums& van = passed.car(0);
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

// A car type of one purchase whose name looks like another's is counted
// with it only where its reading lies between the other's before and
// after it, and where no third car type looks like it as well.
TEST(car_figures, a_car_type_typed_another_way_is_counted_with_its_car_where_its_reading_fits)
{
    struct stray_case {
        const char* name;
        double reading;
        // A third car type, of readings around the stray's too.
        const char* third;
        bool as_recorded;
        std::size_t cars;
    };
    const std::vector<stray_case> cases{
        {"between", 1700, "Hatch", false, 2},
        {"a_new_car_of_its_own", 25000, "Hatch", false, 3},
        {"alike_to_two", 1700, "Sedma", false, 3},
        {"as_recorded", 1700, "Hatch", true, 3},
    };
    for (const stray_case& each : cases) {
        const std::vector<stored_purchase> lines{
            {"01/01/26", "Sedan", 1000, 40, 60},   {"01/01/26", each.third, 1100, 40, 60},
            {"02/01/26", "Sedan", 1500, 35, 52.5}, {"02/01/26", each.third, 1600, 35, 52.5},
            {"04/01/26", "Sedna", each.reading, 14, 21},
            {"05/01/26", "Sedan", 2100, 28, 42},   {"05/01/26", each.third, 2200, 28, 42},
            {"06/01/26", "Sedan", 2600, 35, 52.5}, {"06/01/26", each.third, 2700, 35, 52.5}};
        const passed_purchases passed(lines, each.as_recorded);
        EXPECT_EQ(passed.pass.totals().cars().size(), each.cars) << each.name;
        EXPECT_EQ(passed.pass.totals().cars()[0].car_type, "Sedan") << each.name;
        EXPECT_EQ(passed.car(0).purchases, each.cars == 2 ? 5U : 4U) << each.name;
    }
}
