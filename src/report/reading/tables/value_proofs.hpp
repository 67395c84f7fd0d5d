#pragma once

#include "reading/tables/column_profile.hpp"
#include "reading/tables/table_layout.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// What the values of a sheet's columns prove of them, each proof a pure
// function of the columns' numbers over the rows held.

// The rows held, car by car, each car's in the order of their dates (the
// file's order among rows of one date, and for rows of no date).
using rows_in_time = std::vector<std::vector<std::size_t>>;
rows_in_time order_in_time(const held_rows& rows, std::size_t first_row, const table_layout& layout);

// On how many rows a relation between columns holds, of those it could be
// tried on; it proves the relation where it holds on at least two and on
// eight rows in ten.
struct rows_holding {
    std::size_t holds = 0;
    std::size_t tried = 0;
    bool proves() const { return holds >= 2 && holds * 10 >= tried * 8; }
};

// total = fuel × price × scale (1, or 0.01 for a price in hundredths),
// within a cent or a hundredth of the total.
rows_holding product_holds(const column_values& fuel, const column_values& price, const column_values& total,
                           double scale);

// Whether a column's numbers are readings: within each car they rise from
// row to row in time, by steps small beside the numbers (a trip's go up
// and down, and are as large as their steps).
bool rises_throughout(const column_values& column, const rows_in_time& cars);

// The distance each row ends: its trip, or its reading less the car's
// last reading in time; NaN where none is known.
std::vector<double> distances_of(const column_values& distance, bool is_trip, const rows_in_time& cars);

// trip = the odometer's step since the car's last row.
rows_holding step_holds(const column_values& trip, const std::vector<double>& steps);

// The owner's own figure as fuel over distance, in one pair of units:
// fuel × fuel_factor litres over distance × distance_factor km, as
// litres per 100 km (`per_distance`) or km per litre.
rows_holding figure_holds(const column_values& figure, const column_values& fuel, const std::vector<double>& distances,
                          double fuel_factor, double distance_factor, bool per_distance);

// How far a column's numbers (or their ratio to another's) spread: the
// middle half of them over their median; large where none is known.
double spread_of(const column_values& column, const column_values* over = nullptr);

// The litres per 100 km the rows' fuel over their distances give, read
// in the units given: the median of the rows'; NaN where no distance is
// known.
double consumption_of(const column_values& fuel, const std::vector<double>& distances, double fuel_factor,
                      double distance_factor);

// Whether a consumption is one a road vehicle can have.
bool is_plausible_consumption(double litres_per_100_km);

// Whether a price per unit of fuel (of `volume`, where known) is one paid
// in the currencies most logs are kept in: about 0.25 to 4 a litre or a
// kilogram, 1 to 15 a gallon. A price outside both says little.
bool is_plausible_unit_price(double price, std::optional<volume_unit> volume);

// The median of a column's numbers, or of their ratio to another's.
double median_of(const column_values& column, const column_values* over = nullptr);
