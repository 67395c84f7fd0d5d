#pragma once

#include <optional>
#include <string_view>

// The units a log's distances and fuel are in. The report reckons in
// kilometres and litres; a file in other units is turned into them as it is
// read, and each output into the units asked for as it is written.
enum class distance_unit { km, miles };
enum class volume_unit { litres, us_gallons, uk_gallons, kilograms };

struct measure_units {
    distance_unit distance = distance_unit::km;
    volume_unit volume = volume_unit::litres;

    bool operator==(const measure_units& other) const
    {
        return distance == other.distance && volume == other.volume;
    }
};

// The units --units names: metric (km and litres), us (miles and US
// gallons), uk (miles and litres, as fuel is sold there).
std::optional<measure_units> measure_units_named(std::string_view name);
std::string_view name_of(const measure_units& units);
