#include "figure_row.hpp"

figure_row whole_file_row(const car_summary& car)
{
    return {car.car_type,         car.purchases,       distance_km(car),      car.litres.value(),
            car.cost.value(),     litres_per_100km(car), cost_per_100km(car), price_per_litre(car),
            car.min_litres_per_100km, car.max_litres_per_100km};
}

figure_row period_row(std::string_view car_type, const period_sums& sums)
{
    return {car_type,           sums.purchases,        sums.distance_km.value(), sums.litres.value(),
            sums.cost.value(),  litres_per_100km(sums), cost_per_100km(sums),    price_per_litre(sums),
            sums.min_litres_per_100km, sums.max_litres_per_100km};
}
