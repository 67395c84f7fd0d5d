#pragma once

#include "decimal_sum.hpp"
#include "record_line.hpp"

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// One car type's purchases so far, in file order.
struct car_summary {
    std::string car_type;
    std::uint64_t purchases = 0;
    double first_odometer = 0;
    double last_odometer = 0;
    exact_decimal exact_first_odometer;
    exact_decimal exact_last_odometer;
    std::uint64_t last_line = 0;
    decimal_sum litres;
    decimal_sum cost;
    // The first purchase's fuel and money, burnt before the first reading.
    double first_fuel_quantity = 0;
    double first_total_cost = 0;
    exact_decimal exact_first_fuel_quantity;
    exact_decimal exact_first_total_cost;
    std::optional<double> min_litres_per_100km;
    std::optional<double> max_litres_per_100km;
};

// A figure beyond what a double holds (a distance of a few billionths of a
// kilometre, say) is no figure.
inline std::optional<double> finite_figure(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// `factor` × `numerator` / `denominator`: the double nearest the exact
// quotient of the stored decimals where they are held, else the quotient
// of the doubles; no figure when it is not finite.
inline std::optional<double> figure_quotient(double numerator, const exact_decimal& exact_numerator,
                                             double denominator, const exact_decimal& exact_denominator,
                                             std::int64_t factor = 1)
{
    if (const std::optional<double> exact = exact_quotient(exact_numerator, exact_denominator, factor)) {
        return finite_figure(*exact);
    }
    return finite_figure(static_cast<double>(factor) * numerator / denominator);
}

// Widens the range from `lowest` to `highest` to take in `figure`, when
// there is one.
void widen_range(std::optional<double>& lowest, std::optional<double>& highest, std::optional<double> figure);

// The car's figures. Distance: last reading minus first. Averages: per 100
// km of that distance, over the fuel and money of every purchase but the
// first (whose fuel was burnt before the first reading); none when there is
// one purchase or no distance. Price: cost over litres. A figure too large
// for a double is none.
double distance_km(const car_summary& car);
// The fuel and money of every purchase but the first: what was burnt over
// the distance between the first reading and the last.
decimal_sum litres_after_first(const car_summary& car);
decimal_sum cost_after_first(const car_summary& car);
exact_decimal exact_distance_km(const car_summary& car);
std::optional<double> litres_per_100km(const car_summary& car);
std::optional<double> cost_per_100km(const car_summary& car);
std::optional<double> price_per_litre(const car_summary& car);
// One purchase's price: its cost over its litres.
std::optional<double> price_per_litre(const stored_purchase& purchase);

// What one purchase adds: the distance since the car's previous purchase
// and the consumption over it. No consumption when the reading is not above
// the previous one.
struct purchase_figures {
    std::size_t car_index = 0;
    std::optional<double> distance_km;
    exact_decimal exact_distance_km;  // held where the readings are
    std::optional<double> litres_per_100km;
    // When the reading is at or below the car's previous one.
    bool reading_not_above_previous = false;
    double previous_odometer = 0;
    std::uint64_t previous_line = 0;
};

// The cars of a record file, in order of first appearance. Memory grows
// with the number of car types, not with the number of purchases.
class car_totals {
public:
    purchase_figures add(std::uint64_t line_number, const stored_purchase& purchase);
    const std::deque<car_summary>& cars() const { return cars_; }

private:
    // A deque keeps each car where it is, so the index can point at the
    // car's own name.
    std::deque<car_summary> cars_;
    // Hashed at every lookup, however few the car types: a library may
    // search a small table of standard-hashed keys one by one instead.
    struct name_hash {
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string_view, std::size_t, name_hash> index_;
};
