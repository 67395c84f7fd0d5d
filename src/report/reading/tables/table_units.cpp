/*
 * Matches a unit word by how it begins, falling back on the caller's unit when nothing fits, and
 * scales numbers by a unit's factor. The exact decimal is multiplied first and the double is taken
 * from it, so the pair stays one quantity.
 */
#include "reading/tables/table_units.hpp"

#include "reading/tables/name_matching.hpp"

namespace {

void multiply(double& value, exact_decimal& exact, const exact_decimal& factor)
{
    exact = exact_product(exact, factor);
    value = nearest_double_or(exact, value * factor_value(factor));
}

}  // namespace

distance_unit distance_unit_named(std::string_view word, distance_unit otherwise)
{
    word = trimmed(word);
    if (starts_with_name(word, "mi")) {
        return distance_unit::miles;
    }
    if (starts_with_name(word, "km") || starts_with_name(word, "kilom")) {
        return distance_unit::km;
    }
    return otherwise;
}

volume_unit volume_unit_named(std::string_view word, volume_unit otherwise)
{
    word = trimmed(word);
    if (starts_with_name(word, "kg") || starts_with_name(word, "kilog")) {
        return volume_unit::kilograms;
    }
    // Tested before the US gallons: "gal (UK)" begins with "gal" too and would be read there as US
    // gallons.
    if (starts_with_name(word, "uk") || starts_with_name(word, "imp") || same_name(word, "gal (uk)")) {
        return volume_unit::uk_gallons;
    }
    if (starts_with_name(word, "us") || starts_with_name(word, "gal")) {
        return volume_unit::us_gallons;
    }
    if (starts_with_name(word, "l")) {
        return volume_unit::litres;
    }
    return otherwise;
}

void to_kilometres(distance_unit unit, double& value, exact_decimal& exact)
{
    if (unit == distance_unit::miles) {
        multiply(value, exact, kilometres_per_mile);
    }
}

void to_litres(volume_unit unit, double& value, exact_decimal& exact)
{
    // A unit without a factor leaves both numbers as they are.
    if (const std::optional<exact_decimal> factor = litres_per(unit)) {
        multiply(value, exact, *factor);
    }
}
