/*
 * Feeds made-up logs and plain number series to the change finder and checks what it names.
 * weekly_log builds one stretch a week from a base figure, a season, seeded noise and a factor
 * that the case's callback returns, so the cases differ only in that callback and in their length.
 * The table test runs find() on each log and compares the changes and the season with what was
 * built in. The last test checks pettitt_test by itself, with no log around it.
 */
#include "figures/consumption_changes.hpp"
#include "figures/change_finding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A car's weekly stretches of 500 km from `first_day` for `weeks`: 7 L/100
// km, 12 % more in winter than in summer, each stretch 5 % off either way,
// times what `change` says for that week.
template <typename Change>
consumption_changes weekly_log(std::int32_t first_day, int weeks, Change change, unsigned seed = 7)
{
    std::mt19937 noise(seed);  // its numbers are the same everywhere; the library's distributions are not
    consumption_changes changes;
    for (int week = 0; week < weeks; ++week) {
        const std::int32_t day = first_day + 7 * week;
        const calendar_date date = day_of_number(day);
        // The cosine peaks midway between January and February and is lowest midway between July
        // and August. January gets 1 + 0.06 * cos(15 degrees), about 1.058, and July about 0.942;
        // their ratio, 1.12, is the 12 % the season check looks for.
        const double season = 1 + 0.06 * std::cos(2 * 3.14159265358979 * (date.month - 1.5) / 12);
        // The generator gives 0 to 4294967295, so the quotient runs from 0 to 1 and the factor
        // from 0.95 to 1.05.
        const double off = 1 + 0.05 * (static_cast<double>(noise()) / 4294967295.0 * 2 - 1);
        purchase_figures figures;
        figures.distance_km = 500;
        figures.litres_per_100km = 7 * season * off * change(week, date);
        figures.in_consumption = true;
        changes.add(date, figures);
    }
    return changes;
}

const std::int32_t first_of_2021 = day_number({2021, 1, 1});

}  // namespace

// The table of small logs: what is named, and when.
TEST(consumption_changes, a_lasting_step_is_named_and_dated_noise_and_seasons_are_not)
{
    struct log_case {
        std::string name;
        consumption_changes changes;
        std::size_t changes_named;
        double percent;            // of the first change named
        std::int32_t near_day;     // the day it should be named from, within 60 days
        bool season_named;
    };
    const std::int32_t step_day = day_number({2023, 3, 6});
    const std::vector<log_case> cases{
        {"a clean step of 10 %", weekly_log(first_of_2021, 208,
                                            [&](int, const calendar_date& date) {
                                                return day_number(date) >= step_day ? 1.10 : 1.0;
                                            }),
         1, 10, step_day, true},
        {"a drift of 15 % over the four years",
         weekly_log(first_of_2021, 208, [](int week, const calendar_date&) { return 1 + 0.15 * week / 208.0; }),
         1, 0, 0, true},
        {"seasons and noise only", weekly_log(first_of_2021, 208, [](int, const calendar_date&) { return 1.0; }), 0,
         0, 0, true},
        {"twenty months of a step: too short to tell from a winter",
         weekly_log(first_of_2021, 87, [](int week, const calendar_date&) { return week >= 40 ? 1.2 : 1.0; }), 0, 0,
         0, false},
        {"a slip that got through: one stretch at five times the figure",
         weekly_log(first_of_2021, 208, [](int week, const calendar_date&) { return week == 100 ? 5.0 : 1.0; }), 0,
         0, 0, true},
        {"a year without purchases in the middle",
         weekly_log(first_of_2021, 208,
                    [](int week, const calendar_date&) { return week >= 80 && week < 132 ? 0.0 : 1.0; }),
         0, 0, 0, true},
    };
    for (const log_case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<car_changes> found = each.changes.find();
        // An empty result counts as no change named, and front() is read only where there is an
        // entry.
        const std::size_t named = found.empty() ? 0 : found.front().changes.size();
        EXPECT_EQ(named, each.changes_named);
        EXPECT_EQ(!found.empty() && found.front().season.has_value(), each.season_named);
        // A near_day of 0 marks a case without one known day; its percent is not compared either.
        if (named > 0 && each.near_day != 0) {
            const consumption_change& change = found.front().changes.front();
            // For the step of 10 % this lets 8 to 12 % pass, as noise shifts both levels a little.
            EXPECT_NEAR(change.after_litres_per_100km / change.before_litres_per_100km - 1, each.percent / 100, 0.02);
            EXPECT_LE(std::abs(day_number(change.from) - each.near_day), 60);
        }
        // A drift has no day to be named from, so only its direction is checked.
        if (named > 0 && each.near_day == 0) {
            EXPECT_GT(found.front().changes.front().after_litres_per_100km,
                      found.front().changes.front().before_litres_per_100km);
        }
        if (!found.empty() && found.front().season) {
            EXPECT_NEAR(found.front().season->share, 0.12, 0.03);
            EXPECT_EQ(found.front().season->worst_month, 1);
            EXPECT_EQ(found.front().season->best_month, 7);
        }
    }
}

// Pettitt's test splits where the values move, and gives a small p-value
// only where the move is clear.
TEST(consumption_changes, pettitt_test_splits_where_the_values_move)
{
    std::vector<double> values(40);
    std::vector<double> flat(40);
    for (int index = 0; index < 40; ++index) {
        // The flat series cycles through 0, 0.2, 0.4, 0.1 and 0.3. From index 25 on the other one
        // lies 1 higher, so its lowest later value, 1.0, is above its highest earlier one, 0.4.
        flat[static_cast<std::size_t>(index)] = 0.1 * ((index * 7) % 5);
        values[static_cast<std::size_t>(index)] = (index >= 25 ? 1.0 : 0.0) + flat[static_cast<std::size_t>(index)];
    }
    const pettitt_split split = pettitt_test(values);
    // The split is given as the index, from 0, of the first value after the move.
    EXPECT_EQ(split.first_after, 25U);
    EXPECT_LT(split.p_value, 1e-4);
    EXPECT_GT(pettitt_test(flat).p_value, 0.5);
}
