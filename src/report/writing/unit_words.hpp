#pragma once

#include "reading/measure_units.hpp"

#include <optional>
#include <string_view>

// How the outputs name the units of distance and fuel they are in, and
// the figures in them: the report reckons in kilometres and litres.
struct unit_words {
    std::string_view distance;          // under a table's heading: "km", "mi"
    std::string_view distance_column;   // "distance_km", "distance_mi"
    std::string_view volume;            // a table's heading: "litres", "gallons"
    std::string_view volume_column;     // "litres", "us_gallons"
    std::string_view per_volume;        // under a price's heading: "/litre"
    std::string_view price_column;      // "price_per_litre"
    std::string_view volume_singular;   // "litre", "gallon"
};

const unit_words& words_of(const measure_units& units);

// A distance in kilometres, fuel in litres and a price per litre in the
// units' own.
double distance_in(const measure_units& units, double kilometres);
std::optional<double> distance_in(const measure_units& units, std::optional<double> kilometres);
double volume_in(const measure_units& units, double litres);
std::optional<double> price_in(const measure_units& units, std::optional<double> per_litre);
