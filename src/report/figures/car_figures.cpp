#include "car_figures.hpp"

#include <algorithm>
#include <cmath>

exact_decimal exact_distance_km(const car_summary& car)
{
    return exact_difference(car.exact_last_odometer, car.exact_first_odometer);
}

double distance_km(const car_summary& car)
{
    return nearest_double_or(exact_distance_km(car), car.last_odometer - car.first_odometer);
}

void widen_range(std::optional<double>& lowest, std::optional<double>& highest, std::optional<double> figure)
{
    if (figure) {
        lowest = std::min(lowest.value_or(*figure), *figure);
        highest = std::max(highest.value_or(*figure), *figure);
    }
}

decimal_sum litres_after_first(const car_summary& car)
{
    return car.litres.without(car.first_fuel_quantity, car.exact_first_fuel_quantity);
}

decimal_sum cost_after_first(const car_summary& car)
{
    return car.cost.without(car.first_total_cost, car.exact_first_total_cost);
}

namespace {

std::optional<double> per_100km(const car_summary& car, const decimal_sum& after_first)
{
    const double distance = distance_km(car);
    if (car.purchases < 2 || !(distance > 0)) {
        return std::nullopt;
    }
    return figure_quotient(after_first.value(), after_first.exact(), distance, exact_distance_km(car), 100);
}

}  // namespace

std::optional<double> litres_per_100km(const car_summary& car)
{
    return per_100km(car, litres_after_first(car));
}

std::optional<double> cost_per_100km(const car_summary& car)
{
    return per_100km(car, cost_after_first(car));
}

std::optional<double> price_per_litre(const car_summary& car)
{
    return figure_quotient(car.cost.value(), car.cost.exact(), car.litres.value(), car.litres.exact());
}

std::optional<double> price_per_litre(const stored_purchase& purchase)
{
    return figure_quotient(purchase.total_cost, purchase.exact_total_cost, purchase.fuel_quantity,
                           purchase.exact_fuel_quantity);
}

purchase_figures car_totals::add(std::uint64_t line_number, const stored_purchase& purchase)
{
    purchase_figures figures;
    const auto found = index_.find(purchase.car_type);
    if (found == index_.end()) {
        car_summary& car = cars_.emplace_back();
        car.car_type = purchase.car_type;
        car.first_odometer = purchase.odometer;
        car.exact_first_odometer = purchase.exact_odometer;
        car.first_fuel_quantity = purchase.fuel_quantity;
        car.first_total_cost = purchase.total_cost;
        car.exact_first_fuel_quantity = purchase.exact_fuel_quantity;
        car.exact_first_total_cost = purchase.exact_total_cost;
        figures.car_index = cars_.size() - 1;
        index_.emplace(car.car_type, figures.car_index);
    } else {
        figures.car_index = found->second;
        const car_summary& car = cars_[figures.car_index];
        figures.previous_odometer = car.last_odometer;
        figures.previous_line = car.last_line;
        const exact_decimal& distance = figures.exact_distance_km =
            exact_difference(purchase.exact_odometer, car.exact_last_odometer);
        figures.distance_km = nearest_double_or(distance, purchase.odometer - car.last_odometer);
        // Asked of the exact distance where there is one, so the figure
        // need not wait for the division that gives the double.
        if (distance.held ? distance.units > 0 : *figures.distance_km > 0) {
            figures.litres_per_100km = figure_quotient(purchase.fuel_quantity, purchase.exact_fuel_quantity,
                                                       *figures.distance_km, figures.exact_distance_km, 100);
        } else {
            figures.reading_not_above_previous = true;
        }
    }

    car_summary& car = cars_[figures.car_index];
    ++car.purchases;
    car.last_odometer = purchase.odometer;
    car.exact_last_odometer = purchase.exact_odometer;
    car.last_line = line_number;
    car.litres.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    car.cost.add(purchase.total_cost, purchase.exact_total_cost);
    widen_range(car.min_litres_per_100km, car.max_litres_per_100km, figures.litres_per_100km);
    return figures;
}
