#pragma once

#include "car_figures.hpp"
#include "record_line.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// What some purchases of one car type add up to: those dated in a month or
// a year, or in a range of dates. Each purchase adds the distance since the
// car type's previous purchase in the file, when its reading is above that
// one; the averages are over those distances and the fuel and money of the
// purchases that have one.
struct period_sums {
    std::uint64_t purchases = 0;
    decimal_sum distance_km;
    decimal_sum litres;
    decimal_sum cost;
    decimal_sum litres_over_distance;
    decimal_sum cost_over_distance;
    std::optional<double> min_litres_per_100km;
    std::optional<double> max_litres_per_100km;

    void add(const stored_purchase& purchase, const purchase_figures& figures);
    // Adds another car type's sums, for a total over car types.
    void add(const period_sums& other);
};

// Several car types' sums together, and how many of them have purchases.
struct combined_sums {
    period_sums sums;
    std::size_t car_types = 0;
};
combined_sums combine(const std::vector<period_sums>& cars);

std::optional<double> litres_per_100km(const period_sums& sums);
std::optional<double> cost_per_100km(const period_sums& sums);
std::optional<double> price_per_litre(const period_sums& sums);
