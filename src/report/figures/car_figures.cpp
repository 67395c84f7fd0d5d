#include "car_figures.hpp"

#include <algorithm>
#include <cmath>

void compensated_sum::add(double value)
{
    const double sum = sum_ + value;
    compensation_ += std::fabs(sum_) >= std::fabs(value) ? (sum_ - sum) + value : (value - sum) + sum_;
    sum_ = sum;
}

double distance_km(const car_summary& car)
{
    return car.last_odometer - car.first_odometer;
}

std::optional<double> finite_figure(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

void widen_range(std::optional<double>& lowest, std::optional<double>& highest, std::optional<double> figure)
{
    if (figure) {
        lowest = std::min(lowest.value_or(*figure), *figure);
        highest = std::max(highest.value_or(*figure), *figure);
    }
}

namespace {

std::optional<double> per_100km(const car_summary& car, const compensated_sum& after_first)
{
    const double distance = distance_km(car);
    if (car.purchases < 2 || !(distance > 0)) {
        return std::nullopt;
    }
    return finite_figure(100 * after_first.value() / distance);
}

}  // namespace

std::optional<double> litres_per_100km(const car_summary& car)
{
    return per_100km(car, car.litres_after_first);
}

std::optional<double> cost_per_100km(const car_summary& car)
{
    return per_100km(car, car.cost_after_first);
}

std::optional<double> price_per_litre(const car_summary& car)
{
    return finite_figure(car.cost.value() / car.litres.value());
}

purchase_figures car_totals::add(std::uint64_t line_number, const stored_purchase& purchase)
{
    purchase_figures figures;
    figures.price_per_litre = finite_figure(purchase.total_cost / purchase.fuel_quantity);
    const auto found = index_.find(purchase.car_type);
    if (found == index_.end()) {
        car_summary& car = cars_.emplace_back();
        car.car_type = purchase.car_type;
        car.first_odometer = purchase.odometer;
        figures.car_index = cars_.size() - 1;
        index_.emplace(car.car_type, figures.car_index);
    } else {
        figures.car_index = found->second;
        const car_summary& car = cars_[figures.car_index];
        figures.previous_odometer = car.last_odometer;
        figures.previous_line = car.last_line;
        figures.distance_km = purchase.odometer - car.last_odometer;
        if (*figures.distance_km > 0) {
            figures.litres_per_100km = finite_figure(100 * purchase.fuel_quantity / *figures.distance_km);
        } else {
            figures.reading_not_above_previous = true;
        }
    }

    car_summary& car = cars_[figures.car_index];
    if (car.purchases > 0) {
        car.litres_after_first.add(purchase.fuel_quantity);
        car.cost_after_first.add(purchase.total_cost);
    }
    ++car.purchases;
    car.last_odometer = purchase.odometer;
    car.last_line = line_number;
    car.litres.add(purchase.fuel_quantity);
    car.cost.add(purchase.total_cost);
    widen_range(car.min_litres_per_100km, car.max_litres_per_100km, figures.litres_per_100km);
    return figures;
}
