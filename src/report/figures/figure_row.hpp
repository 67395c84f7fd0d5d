#pragma once

#include "car_figures.hpp"
#include "period_sums.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

// One car type's figures as a row of the report shows them, whether over
// the whole file or over a period or a range of dates.
struct figure_row {
    std::string_view car_type;
    std::uint64_t purchases = 0;
    double distance_km = 0;
    double litres = 0;
    double cost = 0;
    std::optional<double> litres_per_100km;
    std::optional<double> cost_per_100km;
    std::optional<double> price_per_litre;
    std::optional<double> min_litres_per_100km;
    std::optional<double> max_litres_per_100km;
};

figure_row whole_file_row(const car_summary& car);
figure_row period_row(std::string_view car_type, const period_sums& sums);
