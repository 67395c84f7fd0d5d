// Which names of car types look like one car typed another way.
#include "slip_rules/car_type_likeness.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct likeness_case {
    const char* one;
    const char* other;
    bool alike;
};

TEST(car_type_likeness, accents_and_one_letter_but_no_digit_and_no_short_name)
{
    const std::vector<likeness_case> cases{
        {"Škoda", "Skoda", true},      {"Škoda", "SKODA", true},     {"Citroën", "Citroen", true},
        {"Łada", "Lada", true},        {"Škoda", "Sokda", true},     {"Skoda", "Skod", true},
        {"Skoda", "Skodda", true},     {"Skoda", "Skoba", true},     {"Škoda", "Škoda Fabia", false},
        // Capitals alone make one car type already.
        {"Skoda", "SKODA", false},     {"Cuore_2008", "Cuore 2008", false},
        // A digit tells two cars apart; so may a letter of a short name.
        {"Golf 2", "Golf 3", false},   {"Golf", "Golf2", false},     {"Kia", "Kid", false},
        {"Audi", "Audis", true},       {"Audi", "Auto", false},      {"Sedan", "Sedna", true},
        {"Sedan", "Sedan", false},     {"Ford", "Fo", false},
    };
    for (const likeness_case& each : cases) {
        EXPECT_EQ(alike_car_types(each.one, each.other), each.alike) << each.one << " and " << each.other;
        EXPECT_EQ(alike_car_types(each.other, each.one), each.alike) << each.other << " and " << each.one;
    }
}

}  // namespace
