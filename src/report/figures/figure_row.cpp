#include "figure_row.hpp"

namespace {

figure_row row_of(std::string_view car_type, std::uint64_t purchases, double distance, double litres, double cost,
                  std::optional<double> cost_per_100km, std::optional<double> price_per_litre)
{
    figure_row row;
    row.car_type = car_type;
    row.purchases = purchases;
    row.distance_km = distance;
    row.litres = litres;
    row.cost = cost;
    row.cost_per_100km = cost_per_100km;
    row.price_per_litre = price_per_litre;
    return row;
}

// The economy of a row in `unit`: where more is better, the purchase that
// burnt the most per kilometre has the lowest figure.
void set_economy(figure_row& row, std::optional<double> average, std::optional<double> least_burnt,
                 std::optional<double> most_burnt, economy_unit unit)
{
    row.economy = in_unit(average, unit);
    const bool inverse = is_distance_per_fuel(unit);
    row.lowest_economy = in_unit(inverse ? most_burnt : least_burnt, unit);
    row.highest_economy = in_unit(inverse ? least_burnt : most_burnt, unit);
}

}  // namespace

figure_row whole_file_row(const car_summary& car, economy_unit unit)
{
    figure_row row = row_of(car.car_type, car.purchases, distance_km(car), car.litres.value(), car.cost.value(),
                            cost_per_100km(car), price_per_litre(car));
    set_economy(row, litres_per_100km(car), car.min_litres_per_100km, car.max_litres_per_100km, unit);
    return row;
}

figure_row whole_file_total(const car_totals& totals, std::string_view name, economy_unit unit)
{
    std::uint64_t purchases = 0;
    compensated_sum distance;
    compensated_sum litres;
    compensated_sum cost;
    compensated_sum litres_after_first;
    compensated_sum cost_after_first;
    std::optional<double> least_burnt;
    std::optional<double> most_burnt;
    for (const car_summary& car : totals.cars()) {
        purchases += car.purchases;
        distance.add(distance_km(car));
        litres.add(car.litres.value());
        cost.add(car.cost.value());
        litres_after_first.add(car.litres_after_first.value());
        cost_after_first.add(car.cost_after_first.value());
        widen_range(least_burnt, most_burnt, car.min_litres_per_100km);
        widen_range(least_burnt, most_burnt, car.max_litres_per_100km);
    }
    const auto per_100km = [&](const compensated_sum& amount) {
        return distance.value() > 0 ? finite_figure(100 * amount.value() / distance.value()) : std::nullopt;
    };
    figure_row row = row_of(name, purchases, distance.value(), litres.value(), cost.value(),
                            per_100km(cost_after_first), finite_figure(cost.value() / litres.value()));
    set_economy(row, per_100km(litres_after_first), least_burnt, most_burnt, unit);
    return row;
}

figure_row period_row(std::string_view car_type, const period_sums& sums, economy_unit unit)
{
    figure_row row = row_of(car_type, sums.purchases, sums.distance_km.value(), sums.litres.value(),
                            sums.cost.value(), cost_per_100km(sums), price_per_litre(sums));
    set_economy(row, litres_per_100km(sums), sums.min_litres_per_100km, sums.max_litres_per_100km, unit);
    return row;
}

std::vector<period_figure_row> period_figure_rows(const period_totals& periods, const car_totals& totals,
                                                  std::string_view total_name, economy_unit unit)
{
    std::vector<period_figure_row> rows;
    for (const std::int32_t period : periods.periods()) {
        const std::string name = periods.period_name(period);
        const std::vector<period_sums>& cars = periods.cars(period);
        for (std::size_t index = 0; index < cars.size(); ++index) {
            if (cars[index].purchases > 0) {
                rows.push_back({name, index, false, period_row(totals.cars()[index].car_type, cars[index], unit)});
            }
        }
        const combined_sums all = combine(cars);
        if (all.car_types > 1) {
            rows.push_back({name, 0, true, period_row(total_name, all.sums, unit)});
        }
    }
    return rows;
}
