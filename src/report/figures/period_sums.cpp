#include "period_sums.hpp"

#include "figure_quotient.hpp"

namespace {

std::optional<double> per_100km(const period_sums& sums, const decimal_sum& over_distance)
{
    // Nearly always every stretch counts.
    decimal_sum distance = sums.distance_km;
    if (!(sums.distance_without_figure_km.value() == 0)) {
        distance = sums.distance_km.without(sums.distance_without_figure_km.value(),
                                            sums.distance_without_figure_km.exact());
    }
    if (!(distance.value() > 0)) {
        return std::nullopt;
    }
    return figure_quotient(over_distance.value(), over_distance.exact(), distance.value(), distance.exact(), 100);
}

}  // namespace

void period_sums::add(const stored_purchase& purchase, const purchase_figures& figures)
{
    ++purchases;
    litres.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    cost.add(purchase.total_cost, purchase.exact_total_cost);
    if (figures.distance_km) {
        distance_km.add(*figures.distance_km, figures.exact_distance_km);
        if (figures.in_consumption) {
            litres_over_distance.add(figures.stretch_litres, figures.exact_stretch_litres);
            cost_over_distance.add(figures.stretch_cost, figures.exact_stretch_cost);
        } else {
            distance_without_figure_km.add(*figures.distance_km, figures.exact_distance_km);
        }
    }
    widen_range(min_litres_per_100km, max_litres_per_100km, figures.litres_per_100km);
}

void period_sums::add(const period_sums& other)
{
    purchases += other.purchases;
    distance_km.add(other.distance_km);
    distance_without_figure_km.add(other.distance_without_figure_km);
    litres.add(other.litres);
    cost.add(other.cost);
    litres_over_distance.add(other.litres_over_distance);
    cost_over_distance.add(other.cost_over_distance);
    widen_range(min_litres_per_100km, max_litres_per_100km, other.min_litres_per_100km);
    widen_range(min_litres_per_100km, max_litres_per_100km, other.max_litres_per_100km);
}

combined_sums combine(const std::vector<period_sums>& cars)
{
    return combine(cars, [](const period_sums& sums) -> const period_sums& { return sums; });
}

std::optional<double> litres_per_100km(const period_sums& sums)
{
    return per_100km(sums, sums.litres_over_distance);
}

std::optional<double> cost_per_100km(const period_sums& sums)
{
    return per_100km(sums, sums.cost_over_distance);
}

std::optional<double> price_per_litre(const period_sums& sums)
{
    return figure_quotient(sums.cost.value(), sums.cost.exact(), sums.litres.value(), sums.litres.exact());
}
