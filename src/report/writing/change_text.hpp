#pragma once

#include "figures/consumption_changes.hpp"
#include "figures/figure_row.hpp"
#include "figures/fuel_economy.hpp"

#include <iosfwd>
#include <string>
#include <vector>

// The changes and seasons of the car types, in words or as values; each
// car type named as the tables name it (`car_types`, by car index).

// A change in words: "consumption rose 12 % from March 2021 (11.9 → 13.3
// L/100 km, season taken out)".
std::string change_words(const consumption_change& change, economy_unit unit);
// A season in words: "11 % more fuel per km in January–February than in
// July–August".
std::string season_words(const seasonal_swing& season, economy_unit unit);

// Why the changes say nothing of a car type: taken as recorded (its
// figures spread too widely, `judged` false), too few months of figures for
// a change to tell from a season, or none found.
std::string silent_changes_words(bool judged, int months_of_figures);

// A line each: "Sedan: consumption rose 12 % from March 2021 (11.9 → 13.3
// L/100 km, season taken out)", and "Sedan: 11 % more fuel per km in
// January–February than in July–August".
void write_change_lines(std::ostream& output, const std::vector<car_changes>& found,
                        const std::vector<std::string>& car_types, economy_unit unit);
// A row a change: car_type, from (ISO date), before, after (in the unit,
// to three places) and change_percent (in fuel per distance, positive when
// it burns more, to one place).
void write_change_values(std::ostream& output, const std::vector<car_changes>& found,
                         const std::vector<std::string>& car_types, economy_unit unit);
