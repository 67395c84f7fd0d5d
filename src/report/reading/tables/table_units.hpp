#pragma once

#include "reading/measure_units.hpp"
#include "record_format/exact_decimal.hpp"

#include <string_view>

// The units an export keeps its readings and fuel in, turned into
// kilometres and litres as it is read, exactly where the numbers are held
// exactly.

// The unit a word names ("mi", "miles", "km"; "gal", "us gallons", "L",
// "kg"), or `otherwise`.
distance_unit distance_unit_named(std::string_view word, distance_unit otherwise);
volume_unit volume_unit_named(std::string_view word, volume_unit otherwise);

// A reading in `unit` as kilometres, a quantity in `unit` as litres
// (kilograms stay kilograms): the double and the exact number both.
void to_kilometres(distance_unit unit, double& value, exact_decimal& exact);
void to_litres(volume_unit unit, double& value, exact_decimal& exact);
