#pragma once

#include "car_figures.hpp"
#include "fuel_economy.hpp"
#include "period_sums.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

// One car type's figures as a row of the report shows them, whether over
// the whole file or over a period or a range of dates, its economy in the
// unit asked for: the average, and the lowest and highest figure of a
// purchase in that unit.
struct figure_row {
    std::string_view car_type;
    std::uint64_t purchases = 0;
    double distance_km = 0;
    double litres = 0;
    double cost = 0;
    std::optional<double> economy;
    std::optional<double> cost_per_100km;
    std::optional<double> price_per_litre;
    std::optional<double> lowest_economy;
    std::optional<double> highest_economy;
};

figure_row whole_file_row(const car_summary& car, economy_unit unit);
// All car types of the file together, as their rows define it: the
// distances summed, the averages over the summed distances.
figure_row whole_file_total(const car_totals& totals, std::string_view name, economy_unit unit);
figure_row period_row(std::string_view car_type, const period_sums& sums, economy_unit unit);
