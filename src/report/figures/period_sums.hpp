#pragma once

#include "figures/decimal_sum.hpp"
#include "figures/purchase_figures.hpp"
#include "record_format/record_line.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// What some purchases of one car type add up to: all of them, those dated
// in a month or a year, or in a range of dates. Each purchase adds the
// distance of the stretch it closes; the averages are over the distances
// of the stretches that count in consumption and the fuel and money burnt
// along them. A purchase's own fuel and money count where it is dated.
struct period_sums {
    std::uint64_t purchases = 0;
    // Of them, those whose cost is not known: where there is one, the
    // period's money is not known either.
    std::uint64_t costs_unknown = 0;
    // And those whose fuel is not known: where there is one, the fuel in
    // all is not known.
    std::uint64_t fuel_unknown = 0;
    decimal_sum distance_km;
    // Of that, the stretches with a fill not recorded, which have no figure.
    decimal_sum distance_without_figure_km;
    decimal_sum litres;
    decimal_sum cost;
    // Of the litres and cost, those whose price is in question.
    decimal_sum litres_not_priced;
    decimal_sum cost_not_priced;
    // The fuel and money burnt over the stretches that count in
    // consumption, less the litres and cost: nearly always nothing, as each
    // such stretch burns its closing purchase's fuel.
    decimal_sum litres_over_distance_less_litres;
    decimal_sum cost_over_distance_less_cost;
    std::optional<double> min_litres_per_100km;
    std::optional<double> max_litres_per_100km;
    // Whether the fuel was sold by the kilogram, by the litre, or both (a
    // total over car types of both, whose fuel does not add up).
    bool by_weight = false;
    bool by_volume = false;

    void add(const stored_purchase& purchase, const purchase_figures& figures);
    // Adds another car type's sums, for a total over car types.
    void add(const period_sums& other);
};

// Several car types' sums together, and how many of them have purchases.
struct combined_sums {
    period_sums sums;
    std::size_t car_types = 0;
};
template <typename cars_type, typename sums_of_type>
combined_sums combine(const cars_type& cars, sums_of_type sums_of)
{
    combined_sums combined;
    for (const auto& car : cars) {
        const period_sums& sums = sums_of(car);
        combined.sums.add(sums);
        combined.car_types += sums.purchases > 0 ? 1 : 0;
    }
    return combined;
}
combined_sums combine(const std::vector<period_sums>& cars);

decimal_sum litres_over_distance(const period_sums& sums);
decimal_sum cost_over_distance(const period_sums& sums);
std::optional<double> litres_per_100km(const period_sums& sums);
std::optional<double> cost_per_100km(const period_sums& sums);
// The litres and cost whose price counts.
decimal_sum priced_litres(const period_sums& sums);
decimal_sum priced_cost(const period_sums& sums);
std::optional<double> price_per_litre(const period_sums& sums);
