#include "car_figures.hpp"

#include "figure_quotient.hpp"

std::optional<double> price_per_litre(const stored_purchase& purchase)
{
    return figure_quotient(purchase.total_cost, purchase.exact_total_cost, purchase.fuel_quantity,
                           purchase.exact_fuel_quantity);
}

std::size_t car_totals::car_index(std::string_view car_type)
{
    const auto found = index_.find(car_type);
    if (found != index_.end()) {
        return found->second;
    }
    car_summary& car = cars_.emplace_back();
    car.car_type = car_type;
    index_.emplace(car.car_type, cars_.size() - 1);
    return cars_.size() - 1;
}
