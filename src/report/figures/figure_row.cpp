/*
 * Turns sums of purchases into the rows of figures a report shows: a car over the whole file, all
 * cars together, or each car and their total in each period. Every row is made by period_row, so
 * unknown amounts, fuel by weight and the choice of unit are treated alike in all of them.
 */
#include "figures/figure_row.hpp"

namespace {

figure_row row_of(std::string_view car_type, std::uint64_t purchases, double distance, std::optional<double> litres,
                  std::optional<double> cost,
                  std::optional<double> cost_per_100, std::optional<double> price_per_litre)
{
    figure_row row;
    row.car_type = car_type;
    row.purchases = purchases;
    row.distance_km = distance;
    row.litres = litres;
    row.cost = cost;
    row.cost_per_100 = cost_per_100;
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
    // Purchases between 5 and 8 litres per 100 km read as 20 and 12.5 km per litre, so the lowest
    // figure, 12.5, comes from the one that burnt most.
    row.lowest_economy = in_unit(inverse ? most_burnt : least_burnt, unit);
    row.highest_economy = in_unit(inverse ? least_burnt : most_burnt, unit);
}

}  // namespace

figure_row whole_file_row(const car_summary& car, economy_unit unit)
{
    return period_row(car.car_type, car.sums, unit);
}

figure_row whole_file_total(const car_totals& totals, std::string_view name, economy_unit unit)
{
    return period_row(name, combine(totals.cars(), [](const car_summary& car) -> const period_sums& {
                          return car.sums;
                      }).sums,
                      unit);
}

figure_row period_row(std::string_view car_type, const period_sums& sums, economy_unit unit)
{
    // A single purchase of unknown fuel or cost leaves that total empty, since the sum would fall
    // short without showing it.
    figure_row row = row_of(car_type, sums.purchases, sums.distance_km.value(),
                            sums.fuel_unknown > 0 ? std::nullopt : std::optional<double>(sums.litres.value()),
                            sums.costs_unknown > 0 ? std::nullopt : std::optional<double>(sums.cost.value()),
                            cost_in_unit(cost_per_100km(sums), unit), price_per_litre(sums));
    row.fuel = !sums.by_weight ? fuel_measure::litres : sums.by_volume ? fuel_measure::mixed : fuel_measure::kilograms;
    // Litres and kilograms summed together give no meaningful price or economy, so the row returns
    // before set_economy and keeps the rest.
    if (row.fuel == fuel_measure::mixed) {
        row.price_per_litre = std::nullopt;
        return row;
    }
    // Fuel by weight is shown per 100 km whatever unit was asked for.
    set_economy(row, litres_per_100km(sums), sums.min_litres_per_100km, sums.max_litres_per_100km,
                row.fuel == fuel_measure::kilograms ? economy_unit::litres_per_100km : unit);
    return row;
}

std::vector<period_figure_row> period_figure_rows(const period_totals& periods, const car_totals& totals,
                                                  std::string_view total_name, economy_unit unit,
                                                  std::int32_t first_period)
{
    std::vector<period_figure_row> rows;
    for (const std::int32_t period : periods.periods()) {
        if (period < first_period) {
            continue;
        }
        const std::string name = periods.period_name(period);
        const std::vector<period_sums>& cars = periods.cars(period);
        for (std::size_t index = 0; index < cars.size(); ++index) {
            // The index is the car's in both lists, so it finds the name in totals. Cars without a
            // purchase in the period get no row.
            if (cars[index].purchases > 0) {
                rows.push_back({name, index, false, period_row(totals.cars()[index].car_type, cars[index], unit)});
            }
        }
        const combined_sums all = combine(cars);
        // With one car type the total would only repeat its row. The index 0 means no car here;
        // the flag after it marks the total.
        if (all.car_types > 1) {
            rows.push_back({name, 0, true, period_row(total_name, all.sums, unit)});
        }
    }
    return rows;
}
