/*
 * Looks up pairs of units by name and back through one table, gives the litres in a volume unit,
 * and rounds converted values through decimal text.
 */
#include "reading/measure_units.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, measure_units>, 3> named_units{{
    {"metric", {distance_unit::km, volume_unit::litres}},
    {"us", {distance_unit::miles, volume_unit::us_gallons}},
    {"uk", {distance_unit::miles, volume_unit::litres}},
}};

}  // namespace

std::optional<measure_units> measure_units_named(std::string_view name)
{
    for (const auto& [each, units] : named_units) {
        if (each == name) {
            return units;
        }
    }
    return std::nullopt;
}

std::optional<exact_decimal> litres_per(volume_unit unit)
{
    switch (unit) {
    case volume_unit::us_gallons:
        return litres_per_us_gallon;
    case volume_unit::uk_gallons:
        return litres_per_uk_gallon;
    case volume_unit::litres:
    case volume_unit::kilograms:
        break;
    }
    return std::nullopt;
}

std::string_view name_of(const measure_units& units)
{
    for (const auto& [each, named] : named_units) {
        if (named == units) {
            return each;
        }
    }
    // A pair outside the table, such as kilometres with kilograms, is called metric too, so the
    // name need not lead back to the same units.
    return "metric";
}

double without_noise(double value)
{
    std::array<char, 32> text{};
    // The longest text, sign and three-digit exponent included, is 19 characters, so 32 hold it;
    // 0.30000000000000004 comes back as 0.3.
    std::snprintf(text.data(), text.size(), "%.12g", value);
    return std::strtod(text.data(), nullptr);
}
