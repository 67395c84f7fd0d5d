/*
 * Tests what a sheet's columns hold by arithmetic between them. Rows are first grouped by car and
 * put in date order; distances are worked out along that order and then compared with typed trips
 * or consumption figures. The comparisons return how many rows could be tried and how many of
 * those held, while the medians, spreads and ranges judge a column as a whole. Columns, distances
 * and row lists must share one row numbering, as they are indexed together.
 */
#include "reading/tables/value_proofs.hpp"

#include "reading/tables/cell_values.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/table_dates.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>

namespace {

// Stands for a value that is not known. Arithmetic carries NaN through, so testing a result with
// known() covers its operands too, and also rejects the infinity of a division by zero.
constexpr double none = std::numeric_limits<double>::quiet_NaN();

bool known(double value)
{
    return std::isfinite(value);
}

// Works on its own copy, since nth_element reorders it. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double median_of(std::vector<double> values)
{
    if (values.empty()) {
        return none;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The largest difference a value typed with `decimals` digits after its
// mark may lie from what it is worked out from: half its last digit, and
// `share` of it.
double allowance(double value, int decimals, double share)
{
    // The 1e-9 keeps double rounding from failing a difference of exactly half a digit. For 0.3
    // typed with one decimal and a share of 0.01, the half digit, 0.05, outweighs the share,
    // 0.003.
    return std::max(0.5 * std::pow(10.0, -decimals) + 1e-9, share * std::fabs(value));
}

}  // namespace

// Returns one list of rows per car, cars in the order they first appear. Row numbers count from
// `first_row`, not from the start of the held rows.
rows_in_time order_in_time(const held_rows& rows, std::size_t first_row, const table_layout& layout)
{
    const int car_column = layout.column(role::car);
    std::vector<std::string_view> cars;
    rows_in_time by_car;
    std::vector<std::vector<std::int32_t>> days;
    // An undated row takes the day of the row before it in the file, whichever car that was of;
    // rows ahead of the first date sort first.
    std::int32_t last_day = std::numeric_limits<std::int32_t>::min();
    std::vector<std::string_view> fields;
    for (std::size_t row = first_row; row < rows.size(); ++row) {
        const std::string_view car =
            car_column >= 0 ? trimmed(rows.field(row, static_cast<std::size_t>(car_column))) : std::string_view();
        const auto found = std::find(cars.begin(), cars.end(), car);
        const auto place = static_cast<std::size_t>(found - cars.begin());
        if (found == cars.end()) {
            cars.push_back(car);
            by_car.emplace_back();
            days.emplace_back();
        }
        rows.fields(row, fields);
        if (const std::optional<calendar_date> day = date_of_fields(fields, layout)) {
            last_day = day->key();
        }
        by_car[place].push_back(row - first_row);
        days[place].push_back(last_day);
    }
    for (std::size_t car = 0; car < by_car.size(); ++car) {
        std::vector<std::size_t> order(by_car[car].size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        const std::vector<std::int32_t>& of_car = days[car];
        // Stable, so that fills of one day keep the file's order.
        std::stable_sort(order.begin(), order.end(),
                         [&of_car](std::size_t one, std::size_t other) { return of_car[one] < of_car[other]; });
        std::vector<std::size_t> sorted;
        sorted.reserve(order.size());
        for (const std::size_t index : order) {
            sorted.push_back(by_car[car][index]);
        }
        by_car[car] = std::move(sorted);
    }
    return by_car;
}

// Counts the rows whose fuel times price, times `scale`, gives the total. With 40 at 1.50 and a
// scale of 1 the product is 60: a total of 59.50 holds, one of 59.30 is more than 1% off. The
// floor of 0.011 lets small totals differ by a hundredth.
rows_holding product_holds(const column_values& fuel, const column_values& price, const column_values& total,
                           double scale)
{
    rows_holding count;
    for (std::size_t row = 0; row < total.values.size(); ++row) {
        const double product = fuel.values[row] * price.values[row] * scale;
        if (!known(product) || !known(total.values[row]) || total.values[row] <= 0) {
            continue;
        }
        ++count.tried;
        count.holds += std::fabs(product - total.values[row]) <=
                               std::max(allowance(total.values[row], total.decimals[row], 0.01), 0.011)
                           ? 1U
                           : 0U;
    }
    return count;
}

// Tells running readings from other numbers: at least nine in ten changes go up, and the usual
// step is under a third of the usual value. Readings of 50000, 50600 and 51250 pass, as 650 * 3 is
// far below 50600. Equal neighbours count as neither up nor down.
bool rises_throughout(const column_values& column, const rows_in_time& cars)
{
    std::size_t up = 0;
    std::size_t down = 0;
    std::vector<double> steps;
    std::vector<double> values;
    for (const std::vector<std::size_t>& rows : cars) {
        double last = none;
        for (const std::size_t row : rows) {
            const double value = column.values[row];
            if (!known(value)) {
                continue;
            }
            if (known(last)) {
                up += value > last ? 1U : 0U;
                down += value < last ? 1U : 0U;
                steps.push_back(std::fabs(value - last));
            }
            values.push_back(std::fabs(value));
            last = value;
        }
    }
    // With no two known values of one car, nothing speaks against the column.
    if (steps.empty()) {
        return true;
    }
    return up * 10 >= (up + down) * 9 && median_of(steps) * 3 < median_of(values);
}

// The distance up to each row, positive or else `none`; a car's first reading has none.
std::vector<double> distances_of(const column_values& distance, bool is_trip, const rows_in_time& cars)
{
    std::vector<double> distances(distance.values.size(), none);
    for (const std::vector<std::size_t>& rows : cars) {
        double last = none;
        for (const std::size_t row : rows) {
            const double value = distance.values[row];
            if (is_trip) {
                distances[row] = value > 0 ? value : none;
                continue;
            }
            if (known(value) && known(last) && value > last) {
                distances[row] = value - last;
            }
            // A lower reading gives no distance but becomes the new base; an unknown one leaves
            // the base, so the next distance spans both rows.
            last = known(value) ? value : last;
        }
    }
    return distances;
}

// Counts typed trips that match the steps between readings. For a step of 600 the allowance is 3,
// so 598 holds and 596 does not.
rows_holding step_holds(const column_values& trip, const std::vector<double>& steps)
{
    rows_holding count;
    for (std::size_t row = 0; row < steps.size(); ++row) {
        if (!known(steps[row]) || !known(trip.values[row]) || trip.values[row] <= 0) {
            continue;
        }
        ++count.tried;
        count.holds += std::fabs(steps[row] - trip.values[row]) <= allowance(steps[row], trip.decimals[row], 0.005)
                           ? 1U
                           : 0U;
    }
    return count;
}

// Compares typed consumption with fuel over distance, or distance over fuel, after the factors are
// applied. 45 litres over 600 km give 7.5 per 100 km, or 13.33 km per litre.
rows_holding figure_holds(const column_values& figure, const column_values& fuel, const std::vector<double>& distances,
                          double fuel_factor, double distance_factor, bool per_distance)
{
    rows_holding count;
    for (std::size_t row = 0; row < distances.size(); ++row) {
        const double litres = fuel.values[row] * fuel_factor;
        const double kilometres = distances[row] * distance_factor;
        const double typed = figure.values[row];
        // A partial fill's figure is left blank or 0 by most owners.
        if (!known(litres) || !known(kilometres) || !known(typed) || typed <= 0 || litres <= 0) {
            continue;
        }
        ++count.tried;
        const double expected = per_distance ? 100 * litres / kilometres : kilometres / litres;
        count.holds += std::fabs(expected - typed) <= allowance(typed, figure.decimals[row], 0.02) ? 1U : 0U;
    }
    return count;
}

// The width of the middle half of the values, relative to their median, so columns of different
// size compare. For 1.40, 1.50, 1.60 and 1.70 it is (1.60 - 1.50) / 1.60, about 0.06. Fewer than
// two values give infinity, which passes no upper limit.
double spread_of(const column_values& column, const column_values* over)
{
    std::vector<double> values;
    for (std::size_t row = 0; row < column.values.size(); ++row) {
        const double value = over != nullptr ? column.values[row] / over->values[row] : column.values[row];
        if (known(value) && value > 0) {
            values.push_back(value);
        }
    }
    if (values.size() < 2) {
        return std::numeric_limits<double>::infinity();
    }
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    const double low = values[values.size() / 4];
    const double high = values[values.size() - 1 - values.size() / 4];
    return (high - low) / median;
}

double consumption_of(const column_values& fuel, const std::vector<double>& distances, double fuel_factor,
                      double distance_factor)
{
    // The median of the rows' figures: a slip in one reading moves it
    // little.
    std::vector<double> figures;
    for (std::size_t row = 0; row < distances.size(); ++row) {
        if (known(distances[row]) && known(fuel.values[row]) && fuel.values[row] > 0) {
            figures.push_back(100 * fuel.values[row] * fuel_factor / (distances[row] * distance_factor));
        }
    }
    // With no usable row this is NaN, which fails both comparisons in is_plausible_consumption.
    return median_of(std::move(figures));
}

bool is_plausible_consumption(double litres_per_100_km)
{
    // From a light motorcycle to a loaded van or a pickup towing.
    return litres_per_100_km >= 1.5 && litres_per_100_km <= 40;
}

// The ranges overlap from 1 to 4, so 3.50 passes for either unit, while 6.00 fits gallons alone.
// Without a unit either range will do; kilograms are held to the litre's.
bool is_plausible_unit_price(double price, std::optional<volume_unit> volume)
{
    const bool per_litre = price >= 0.25 && price <= 4;
    const bool per_gallon = price >= 1 && price <= 15;
    if (!volume) {
        return per_litre || per_gallon;
    }
    return *volume == volume_unit::us_gallons || *volume == volume_unit::uk_gallons ? per_gallon : per_litre;
}

// With `over`, the median of the row by row ratios, not the ratio of two medians; rows whose ratio
// is unknown or not above zero are left out.
double median_of(const column_values& column, const column_values* over)
{
    std::vector<double> values;
    for (std::size_t row = 0; row < column.values.size(); ++row) {
        const double value = over != nullptr ? column.values[row] / over->values[row] : column.values[row];
        if (known(value) && value > 0) {
            values.push_back(value);
        }
    }
    return median_of(std::move(values));
}
