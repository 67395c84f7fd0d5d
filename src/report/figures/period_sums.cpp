/*
 * Adds purchases up into running sums and works out averages from them only when asked. Each
 * purchase's fuel and money go into the full sums and, where needed, into side sums of what an
 * average must leave out or shift; the functions further down combine the two. As all that is kept
 * is sums, counts, flags and a range, several car types merge field by field into a total.
 */
#include "figures/period_sums.hpp"

#include "figures/figure_quotient.hpp"

namespace {

// `all` less `part`; nearly always `part` is nothing.
decimal_sum without(const decimal_sum& all, const decimal_sum& part)
{
    return part.value() == 0 ? all : all.without(part.value(), part.exact());
}

// None when no distance with a figure is left, so the divisor is above zero. With 800 km in all,
// 300 of them without a figure, the divisor is 500.
std::optional<double> per_100km(const period_sums& sums, const decimal_sum& over_distance)
{
    const decimal_sum distance = without(sums.distance_km, sums.distance_without_figure_km);
    if (!(distance.value() > 0)) {
        return std::nullopt;
    }
    return figure_quotient(over_distance.value(), over_distance.exact(), distance.value(), distance.exact(), 100);
}

}  // namespace

void period_sums::add(const stored_purchase& purchase, const purchase_figures& figures)
{
    // Left before anything is counted, so such a purchase changes neither the count nor the
    // unknowns.
    if (figures.note == purchase_note::recorded_twice) {
        return;
    }
    ++purchases;
    costs_unknown += purchase.cost_known ? 0U : 1U;
    fuel_unknown += purchase.fuel_known ? 0U : 1U;
    (purchase.by_weight ? by_weight : by_volume) = true;
    litres.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    cost.add(purchase.total_cost, purchase.exact_total_cost);
    // A price needs both the fuel and the money.
    if (!figures.in_prices || !purchase.fuel_known) {
        // Fuel and money are set aside as a pair, so that a price divides the cost and the litres
        // of the same purchases.
        litres_not_priced.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
        cost_not_priced.add(purchase.total_cost, purchase.exact_total_cost);
    }
    if (figures.distance_km) {
        distance_km.add(*figures.distance_km, figures.exact_distance_km);
        if (!figures.in_consumption) {
            distance_without_figure_km.add(*figures.distance_km, figures.exact_distance_km);
        }
    }
    // A purchase outside consumption cancels its own fuel and money here. One that takes earlier
    // fuel swaps its own for the whole stretch's: a fill of 30 litres closing a stretch of 40 adds
    // 10, and a top-up of 10 outside consumption takes 10 off. In one period the two cancel; in
    // two, each keeps its side of the shift. Other purchases add nothing.
    if (!figures.in_consumption) {
        litres_over_distance_less_litres.add(-purchase.fuel_quantity, negated(purchase.exact_fuel_quantity));
        cost_over_distance_less_cost.add(-purchase.total_cost, negated(purchase.exact_total_cost));
    } else if (figures.takes_earlier_fuel) {
        litres_over_distance_less_litres.add(figures.stretch_litres, figures.exact_stretch_litres);
        litres_over_distance_less_litres.add(-purchase.fuel_quantity, negated(purchase.exact_fuel_quantity));
        cost_over_distance_less_cost.add(figures.stretch_cost, figures.exact_stretch_cost);
        cost_over_distance_less_cost.add(-purchase.total_cost, negated(purchase.exact_total_cost));
    }
    widen_range(min_litres_per_100km, max_litres_per_100km, figures.litres_per_100km);
}

void period_sums::add(const period_sums& other)
{
    purchases += other.purchases;
    costs_unknown += other.costs_unknown;
    fuel_unknown += other.fuel_unknown;
    by_weight = by_weight || other.by_weight;
    by_volume = by_volume || other.by_volume;
    distance_km.add(other.distance_km);
    distance_without_figure_km.add(other.distance_without_figure_km);
    litres.add(other.litres);
    cost.add(other.cost);
    litres_not_priced.add(other.litres_not_priced);
    cost_not_priced.add(other.cost_not_priced);
    litres_over_distance_less_litres.add(other.litres_over_distance_less_litres);
    cost_over_distance_less_cost.add(other.cost_over_distance_less_cost);
    // Both ends of the other range go in as figures, so the result spans the two ranges.
    widen_range(min_litres_per_100km, max_litres_per_100km, other.min_litres_per_100km);
    widen_range(min_litres_per_100km, max_litres_per_100km, other.max_litres_per_100km);
}

combined_sums combine(const std::vector<period_sums>& cars)
{
    return combine(cars, [](const period_sums& sums) -> const period_sums& { return sums; });
}

decimal_sum litres_over_distance(const period_sums& sums)
{
    decimal_sum litres = sums.litres;
    litres.add(sums.litres_over_distance_less_litres);
    return litres;
}

decimal_sum cost_over_distance(const period_sums& sums)
{
    decimal_sum cost = sums.cost;
    cost.add(sums.cost_over_distance_less_cost);
    return cost;
}

std::optional<double> litres_per_100km(const period_sums& sums)
{
    return per_100km(sums, litres_over_distance(sums));
}

std::optional<double> cost_per_100km(const period_sums& sums)
{
    return sums.costs_unknown > 0 ? std::nullopt : per_100km(sums, cost_over_distance(sums));
}

decimal_sum priced_litres(const period_sums& sums)
{
    return without(sums.litres, sums.litres_not_priced);
}

decimal_sum priced_cost(const period_sums& sums)
{
    return without(sums.cost, sums.cost_not_priced);
}

std::optional<double> price_per_litre(const period_sums& sums)
{
    const decimal_sum litres = priced_litres(sums);
    const decimal_sum cost = priced_cost(sums);
    // One unknown cost leaves the whole price unknown, while a purchase of unknown fuel was only
    // set aside with its money when it was added.
    if (!(litres.value() > 0) || sums.costs_unknown > 0) {
        return std::nullopt;
    }
    return figure_quotient(cost.value(), cost.exact(), litres.value(), litres.exact());
}
