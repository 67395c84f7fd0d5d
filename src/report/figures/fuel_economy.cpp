/*
 * Turns a consumption in litres per 100 km, or a cost per 100 km, into the unit asked for. One
 * constant table holds each unit's names and conversion factor, and the enum value is the index
 * into it, both when a typed option is looked up and when a figure is converted. A missing figure
 * stays missing.
 */
#include "figures/fuel_economy.hpp"

#include "reading/measure_units.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace {

struct unit_facts {
    economy_names names;
    double factor;  // the unit's figure for one kilometre per litre
};

// The rows stand in the order of economy_unit: facts_of casts the enum to an index and
// economy_unit_named casts an index back, so a row out of order would mislabel figures. The factor
// 0 is never used, as in_unit returns before reading it.
constexpr std::array<unit_facts, 4> units{{
    {{"l/100km", "L/100 km", "litres_per_100km", "litres per 100 km", "/100 km", "cost_per_100km", "per 100 km"}, 0},
    {{"km/l", "km/L", "km_per_litre", "kilometres per litre", "/100 km", "cost_per_100km", "per 100 km"}, 1},
    {{"mpg", "mpg", "miles_per_gallon", "miles per US gallon", "/100 mi", "cost_per_100mi", "per 100 miles"},
     factor_value(litres_per_us_gallon) / factor_value(kilometres_per_mile)},
    {{"mpg-uk", "UK mpg", "miles_per_uk_gallon", "miles per UK gallon", "/100 mi", "cost_per_100mi", "per 100 miles"},
     factor_value(litres_per_uk_gallon) / factor_value(kilometres_per_mile)},
}};

const unit_facts& facts_of(economy_unit unit)
{
    return units[static_cast<std::size_t>(unit)];
}

}  // namespace

const economy_names& names_of(economy_unit unit)
{
    return facts_of(unit).names;
}

std::optional<economy_unit> economy_unit_named(std::string_view option)
{
    // As people spell a unit: in any capitals, with or without a space
    // ("L/100 km", "MPG", "km/L"), the UK gallon also as "mpg(uk)" or
    // "mpg uk", the US one also as "mpg-us".
    std::string key;
    for (const char character : option) {
        if (character != ' ') {
            key += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        }
    }
    // No replacement is itself a spelling in this list, so going on after a match changes nothing:
    // "MPG (UK)" becomes mpg(uk), then mpg-uk.
    for (const auto& [spelled, meant] : {std::pair<std::string_view, std::string_view>{"mpg(uk)", "mpg-uk"},
                                         {"mpguk", "mpg-uk"}, {"mpg_uk", "mpg-uk"}, {"mpg(us)", "mpg"},
                                         {"mpg-us", "mpg"}, {"mpgus", "mpg"}, {"mpg_us", "mpg"}}) {
        if (key == spelled) {
            key = meant;
        }
    }
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (units[index].names.option == key) {
            return static_cast<economy_unit>(index);
        }
    }
    return std::nullopt;
}

bool in_miles(economy_unit unit)
{
    return unit == economy_unit::miles_per_gallon || unit == economy_unit::miles_per_uk_gallon;
}

bool is_distance_per_fuel(economy_unit unit)
{
    return unit != economy_unit::litres_per_100km;
}

std::optional<double> in_unit(std::optional<double> litres_per_100km, economy_unit unit)
{
    if (!litres_per_100km || !is_distance_per_fuel(unit)) {
        return litres_per_100km;
    }
    // 8 L/100 km is 12.5 km/L, which times about 2.352 gives 29.4 miles per US gallon. A
    // consumption of 0 divides to infinity and comes back as none.
    const double figure = 100 / *litres_per_100km * facts_of(unit).factor;
    return std::isfinite(figure) ? std::optional<double>(figure) : std::nullopt;
}

std::optional<double> cost_in_unit(std::optional<double> cost_per_100km, economy_unit unit)
{
    if (!cost_per_100km || !in_miles(unit)) {
        return cost_per_100km;
    }
    // A mile is the longer distance, so 10 per 100 km becomes about 16.09 per 100 miles.
    return *cost_per_100km * factor_value(kilometres_per_mile);
}
