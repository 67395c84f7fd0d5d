/*
 * Chooses the words for a set of units and converts the report's kilometres, litres and prices per
 * litre into them. Distances and volumes are divided by the unit's size, prices multiplied by it.
 * A figure already in the right unit is returned as it came, without passing through
 * without_noise.
 */
#include "writing/unit_words.hpp"

namespace {

constexpr unit_words kilometres_and_litres{"km", "distance_km", "litres", "litres", "/litre", "price_per_litre",
                                           "litre"};
constexpr unit_words miles_and_us_gallons{"mi", "distance_mi", "gallons", "us_gallons", "/gallon",
                                          "price_per_us_gallon", "gallon"};
constexpr unit_words miles_and_uk_gallons{"mi", "distance_mi", "gallons", "uk_gallons", "/gallon",
                                          "price_per_uk_gallon", "gallon"};
constexpr unit_words miles_and_litres{"mi", "distance_mi", "litres", "litres", "/litre", "price_per_litre",
                                      "litre"};

// A volume unit for which litres_per gives no factor counts as 1, so volume_in and price_in leave
// its figures unchanged.
double litres_per_volume(const measure_units& units)
{
    const std::optional<exact_decimal> factor = litres_per(units.volume);
    return factor ? factor_value(*factor) : 1;
}

}  // namespace

const unit_words& words_of(const measure_units& units)
{
    // With kilometres the volume unit is not looked at: the words are those for litres.
    if (units.distance == distance_unit::km) {
        return kilometres_and_litres;
    }
    switch (units.volume) {
    case volume_unit::us_gallons:
        return miles_and_us_gallons;
    case volume_unit::uk_gallons:
        return miles_and_uk_gallons;
    // Named without a default, so a compiler can warn when a new unit has no case here.
    case volume_unit::litres:
    case volume_unit::kilograms:
        break;
    }
    return miles_and_litres;
}

double distance_in(const measure_units& units, double kilometres)
{
    return units.distance == distance_unit::miles ? without_noise(kilometres / factor_value(kilometres_per_mile)) : kilometres;
}

std::optional<double> distance_in(const measure_units& units, std::optional<double> kilometres)
{
    return kilometres ? std::optional<double>(distance_in(units, *kilometres)) : std::nullopt;
}

double volume_in(const measure_units& units, double litres)
{
    const double factor = litres_per_volume(units);
    return factor == 1 ? litres : without_noise(litres / factor);
}

std::optional<double> price_in(const measure_units& units, std::optional<double> per_litre)
{
    const double factor = litres_per_volume(units);
    // A larger unit costs more: at about 3.785 litres to the US gallon, 1.50 per litre becomes
    // about 5.68. The price is tested first, so an absent one is not read and comes back absent.
    return per_litre && factor != 1 ? std::optional<double>(without_noise(*per_litre * factor)) : per_litre;
}
