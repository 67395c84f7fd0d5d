#pragma once

#include <optional>
#include <string_view>

// The unit people read fuel economy in. The record file stays in
// kilometres and litres; only the figures shown change.
enum class economy_unit { litres_per_100km, km_per_litre, miles_per_gallon, miles_per_uk_gallon };

// How a unit is named: on the command line, over a table's column, in a
// column of values, and in words (a chart's axis); and the distance a cost
// is given over, in the unit's own distance (100 km, or 100 miles for miles
// per gallon): under a table's heading, as a column of values, in words.
struct economy_names {
    std::string_view option;
    std::string_view heading;
    std::string_view column;
    std::string_view words;
    std::string_view cost_unit;
    std::string_view cost_column;
    std::string_view cost_words;
};

const economy_names& names_of(economy_unit unit);
// The unit an --economy value names, if any.
std::optional<economy_unit> economy_unit_named(std::string_view option);
// Whether the unit's distance is the mile rather than the kilometre.
bool in_miles(economy_unit unit);
// Whether more is better: distance over fuel rather than fuel over distance.
bool is_distance_per_fuel(economy_unit unit);

// A consumption in litres per 100 km in `unit`: the same figure, or 100
// over it times the unit's factor; none where there is no consumption or
// the figure would be infinite.
std::optional<double> in_unit(std::optional<double> litres_per_100km, economy_unit unit);
// A cost per 100 km over the unit's own distance: per 100 miles for miles
// per gallon.
std::optional<double> cost_in_unit(std::optional<double> cost_per_100km, economy_unit unit);
