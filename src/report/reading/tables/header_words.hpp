#pragma once

#include "reading/measure_units.hpp"
#include "reading/tables/table_layout.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the words of a sheet's header say of their column, in English,
// German, French, Italian, Spanish and Portuguese, in the forms people
// write them: short forms, words joined by '_' or '/', units in the name
// ("odo_km", "fuel (gal)", "ct/l"). Words only propose: a column's values
// decide what it holds.

// The form of an owner's own figure.
enum class figure_form {
    unknown,            // "Consumption", "Economy", "Verbrauch"
    fuel_per_distance,  // "L/100km", "l per 100"
    distance_per_fuel,  // "MPG", "km/l", "miles per gallon"
};

// The money a header names.
enum class money_sign { none, euro, pound, dollar };

struct header_words {
    // The roles the words propose, the likeliest first; none where they
    // name nothing of a purchase.
    std::vector<role> proposes;
    // The owner's own figure: fuel over distance, never a purchase's part.
    bool figure = false;
    figure_form form = figure_form::unknown;
    // Words of something else (a brand, a station, notes, a time of day).
    bool other = false;
    // The units the words name, and whether money is in hundredths
    // ("PPL", "ct/l").
    std::optional<distance_unit> distance;
    std::optional<volume_unit> volume;
    bool hundredths = false;
    money_sign money = money_sign::none;
    // Whether the words are the header's of any role at all.
    bool names_a_role() const { return !proposes.empty() || figure; }
    bool proposes_role(role what) const;
};

header_words words_of_header(std::string_view header);
