#pragma once

#include "figures/car_figures.hpp"
#include "figures/fuel_economy.hpp"
#include "figures/period_sums.hpp"
#include "figures/period_totals.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One car type's figures as a row of the report shows them, whether over
// the whole file or over a period or a range of dates, its economy in the
// unit asked for: the average, and the lowest and highest figure of a
// purchase in that unit. Fuel sold by the kilogram has its economy in
// kilograms per 100 km whatever the unit; a total over fuels of both kinds
// has no economy and no price.
// What a row's fuel is measured in: litres, kilograms (gas), or both,
// where a total over car types adds up fuels that do not add.
enum class fuel_measure { litres, kilograms, mixed };

struct figure_row {
    std::string_view car_type;
    fuel_measure fuel = fuel_measure::litres;
    std::uint64_t purchases = 0;
    double distance_km = 0;
    // None where some purchase's fuel is not known.
    std::optional<double> litres;
    // None where some purchase's cost is not known.
    std::optional<double> cost;
    std::optional<double> economy;
    // Over 100 of the unit's distance: kilometres, or miles for miles per
    // gallon.
    std::optional<double> cost_per_100;
    std::optional<double> price_per_litre;
    std::optional<double> lowest_economy;
    std::optional<double> highest_economy;
};

figure_row whole_file_row(const car_summary& car, economy_unit unit);
// All car types of the file together, as their rows define it: the
// distances summed, the averages over the summed distances.
figure_row whole_file_total(const car_totals& totals, std::string_view name, economy_unit unit);
figure_row period_row(std::string_view car_type, const period_sums& sums, economy_unit unit);

// A row of a period: a car type's (by its index), or the total of the
// period's car types.
struct period_figure_row {
    std::string period;
    std::size_t car_index = 0;
    bool total = false;
    figure_row row;
};

// The rows of each period in calendar order, from `first_period` on (its
// key: 2026 for a year, 202601 for a month): one for each car type with
// purchases in it, in order of first appearance, then, when it has
// several, their total, named `total_name`.
std::vector<period_figure_row> period_figure_rows(const period_totals& periods, const car_totals& totals,
                                                  std::string_view total_name, economy_unit unit,
                                                  std::int32_t first_period = 0);
