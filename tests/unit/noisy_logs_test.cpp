// Logs with everyday noise, thousands of purchases of several car types:
// clean ones name nothing and keep their figures as recorded; slips put in
// at known lines are found, and nothing else.
#include "record_format/number_text_form.hpp"
#include "slip_logs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A log with everyday noise: figures a quarter either way of a usual that
// swings with the seasons, stretches of 200 to 800 km, the pump stopping a
// litre early or late; several car types over thousands of purchases.
const std::vector<std::pair<std::string, double>> noisy_cars{{"Sedan", 7}, {"Van", 11}, {"Hatch", 5.5}, {"Ute", 13}};

std::vector<fill> noisy_log(std::mt19937& random, int purchases)
{
    std::uniform_real_distribution<double> uniform(0, 1);
    const auto& cars = noisy_cars;
    std::vector<double> odometers{1000, 52000, 300, 120000};
    std::vector<fill> fills;
    for (int index = 0; index < purchases; ++index) {
        const std::size_t car = static_cast<std::size_t>(uniform(random) * 4) % 4;
        const double distance = 200 + uniform(random) * 600;
        const double season = 1 + 0.12 * std::sin(index * 6.283 / 400);
        const double litres = cars[car].second * season * (0.75 + uniform(random) * 0.5) * distance / 100 +
                              (uniform(random) * 2 - 1);
        odometers[car] += std::round(distance);
        const double price = 1.4 + 0.2 * uniform(random);
        fills.push_back({odometers[car], std::round(litres * 100) / 100, std::round(litres * price * 100) / 100,
                         cars[car].first});
    }
    return fills;
}

// Bought a fixed amount each time and never filled to full: litres that
// have nothing to do with the distances.
std::vector<fill> fixed_amount_log(std::mt19937& random, int purchases)
{
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<fill> fills;
    double odometer = 30000;
    for (int index = 0; index < purchases; ++index) {
        odometer += std::round(15 + uniform(random) * 1185);
        const double litres = std::round((5 + uniform(random) * 55) * 100) / 100;
        fills.push_back({odometer, litres, std::round(litres * (1.4 + 0.2 * uniform(random)) * 100) / 100});
    }
    return fills;
}

// The noisy log with its prices below half from the middle on, for good.
std::vector<fill> price_halving_log(std::mt19937& random, int purchases)
{
    std::vector<fill> fills = noisy_log(random, purchases);
    for (std::size_t index = fills.size() / 2; index < fills.size(); ++index) {
        fills[index].cost = std::round(fills[index].cost * 45) / 100;
    }
    return fills;
}

// The noisy log at another price level: near 1 a litre, or near 100.
std::vector<fill> priced_log(std::mt19937& random, int purchases, double level)
{
    std::vector<fill> fills = noisy_log(random, purchases);
    for (fill& each : fills) {
        each.cost = std::round(each.cost * level / 1.5 * 100) / 100;
    }
    return fills;
}

// The noisy log of one car type whose costs have nothing to do with its
// litres: no price is usual, so none is far off.
std::vector<fill> random_price_log(std::mt19937& random, int purchases)
{
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<fill> fills;
    for (fill& each : noisy_log(random, purchases)) {
        if (each.car_type == "Sedan") {
            each.cost = std::round((20 + uniform(random) * 80) * 100) / 100;
            fills.push_back(each);
        }
    }
    return fills;
}

struct clean_log {
    const char* name;
    std::vector<fill> fills;
    // The only problem line, if any.
    std::string named;
};

// Logs with nothing to mend name nothing, and their figures are as
// recorded; the fixed amounts' car type says so once.
TEST(slips_in_a_clean_log, none_are_named_and_the_figures_are_as_recorded)
{
    std::mt19937 random(20261214);
    const std::vector<clean_log> logs{
        {"noisy", noisy_log(random, 4000), ""},
        {"fixed amounts", fixed_amount_log(random, 400), "log:1: the car type \"Sedan\" is taken as recorded"},
        {"price halving for good", price_halving_log(random, 4000), ""},
        {"near 1 a litre", priced_log(random, 4000, 1), ""},
        {"near 1.2 a litre", priced_log(random, 4000, 1.2), ""},
        {"near 100 a litre", priced_log(random, 4000, 100), ""},
        {"prices at random", random_price_log(random, 4000),
         "log:1: the prices of the car type \"Sedan\" are taken as recorded: they jump too widely"},
    };
    for (const clean_log& log : logs) {
        const judged_log judged(log.fills);
        const std::string named = judged.problem_text.str();
        EXPECT_EQ(named.substr(0, log.named.size()), log.named) << log.name;
        EXPECT_EQ(std::count(named.begin(), named.end(), '\n'), log.named.empty() ? 0 : 1) << log.name << named;
        const judged_log recorded(log.fills, true);
        for (std::size_t car = 0; car < judged.pass.totals().cars().size(); ++car) {
            EXPECT_EQ(litres_per_100km(judged.car(car)), litres_per_100km(recorded.car(car))) << log.name;
            EXPECT_EQ(cost_per_100km(judged.car(car)), cost_per_100km(recorded.car(car))) << log.name;
            EXPECT_EQ(judged.car(car).min_litres_per_100km, recorded.car(car).min_litres_per_100km) << log.name;
            EXPECT_EQ(judged.car(car).max_litres_per_100km, recorded.car(car).max_litres_per_100km) << log.name;
        }
    }
}

// The next purchase of the same car type after `index`, or the end.
std::size_t next_of_car(const std::vector<fill>& fills, std::size_t index)
{
    std::size_t next = index + 1;
    while (next < fills.size() && fills[next].car_type != fills[index].car_type) {
        ++next;
    }
    return next;
}

// Slips put in at known lines of the noisy log, far enough apart to be
// judged each among usual purchases: each is found (a point slipped is
// mended), nothing else named. A fill left out is put in only where it
// leaves a stretch clearly long and short of fuel (noise alone can make a
// missed fill look usual).
TEST(slips_in_a_noisy_log, put_in_at_known_lines_are_found_and_nothing_else)
{
    std::mt19937 random(7);
    std::vector<fill> fills = noisy_log(random, 3000);
    // From the end, so a purchase left out moves no spot still to come.
    for (std::size_t index = 2900; index >= 100; index -= 97) {
        fill& here = fills[index];
        switch ((index / 97) % 4) {
        case 0: {
            const double typed = here.odometer * 10;
            here.slip = "reading " + format_number(typed) + " taken as " + format_number(here.odometer);
            here.odometer = typed;
            break;
        }
        case 1: {
            const double typed = std::round(here.cost * 100);
            here.slip = "cost " + format_number(typed) + " taken as " + format_number(here.cost);
            here.cost = typed;
            break;
        }
        case 2:
            here.cost = std::round(here.litres * 40) / 100;
            here.slip = "price far off?";
            break;
        default:
            const std::size_t left_out = next_of_car(fills, index);
            const std::size_t after = next_of_car(fills, left_out);
            const double stretch = fills[after].odometer - here.odometer;
            const double nominal = std::find_if(noisy_cars.begin(), noisy_cars.end(), [&](const auto& car) {
                                       return car.first == here.car_type;
                                   })->second;
            if (stretch > 1000 && 100 * fills[after].litres / stretch < 0.5 * nominal) {
                fills[after].slip = "fill not recorded?";
                fills.erase(fills.begin() + static_cast<std::ptrdiff_t>(left_out));
            }
        }
    }
    std::map<std::uint64_t, std::string> put_in;
    for (std::size_t index = 0; index < fills.size(); ++index) {
        if (!fills[index].slip.empty()) {
            put_in[index + 1] = fills[index].slip;
        }
    }
    EXPECT_GE(put_in.size(), 20U);
    const judged_log log(fills);
    // A reading off by ten is mended only where both stretches around it
    // are then within the noise; otherwise it is set aside, which is as
    // right.
    std::map<std::uint64_t, std::string> named = log.in_question();
    for (auto& [line, note] : named) {
        if (note == "mistyped reading?" && put_in.count(line) != 0 && put_in[line].rfind("reading ", 0) == 0) {
            note = put_in[line];
        }
    }
    EXPECT_EQ(named, put_in) << log.problem_text.str();
}

}  // namespace
