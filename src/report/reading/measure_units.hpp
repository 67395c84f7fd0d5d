#pragma once

#include "record_format/exact_decimal.hpp"

#include <cstddef>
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

// The factors between the units, exact: a mile is 1.609344 km, a US gallon
// 3.785411784 litres, a UK gallon 4.54609 litres.
constexpr exact_decimal kilometres_per_mile{1609344, 6, true};
constexpr exact_decimal litres_per_us_gallon{3785411784, 9, true};
constexpr exact_decimal litres_per_uk_gallon{454609, 5, true};

// The litres in one `unit`: nothing for a litre, nor for a kilogram, which
// is no volume.
std::optional<exact_decimal> litres_per(volume_unit unit);

// A factor as the nearest double: both operands are exact doubles, so the
// division rounds correctly, at compile time too.
constexpr double factor_value(const exact_decimal& factor)
{
    return static_cast<double>(factor.units) /
           exact_decimal_detail::double_powers_of_ten[static_cast<std::size_t>(factor.scale)];
}

static_assert(factor_value(kilometres_per_mile) == 1.609344 && factor_value(litres_per_us_gallon) == 3.785411784 &&
              factor_value(litres_per_uk_gallon) == 4.54609);

// A value turned into other units to twelve significant digits: the
// factors are exact, the division leaves noise past them (3.4589999999999996
// for a price of 3.459 a gallon, 45831.999999999993 for a reading of 45832
// miles) that values in full, and their digits, would show.
double without_noise(double value);

// The units --units names: metric (km and litres), us (miles and US
// gallons), uk (miles and litres, as fuel is sold there).
std::optional<measure_units> measure_units_named(std::string_view name);
std::string_view name_of(const measure_units& units);
