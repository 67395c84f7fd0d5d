#pragma once

#include "record_format/calendar_date.hpp"
#include "reading/measure_units.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a table of fill-ups holds, column by column: the one description
// every table is read by, whether an app wrote it (its facts give it) or a
// person designed it (its header and values give it). Each row then maps
// to a purchase by the row and the layout alone.

// What a column holds.
enum class role : std::uint8_t {
    date,
    car,
    odometer,    // the reading, rising from purchase to purchase
    trip,        // the distance since the car's last purchase
    fuel,
    total_cost,
    unit_price,  // the price per litre, gallon or kilogram
    full,        // the owner's mark of a full fill
    partial,     // or of a partial one
    missed,      // the first purchase after one not recorded
    // The rest only apps write.
    kind,        // what kind of record a row is: a purchase, a service
    tank,        // which tank of a car with two fuels
    distance_unit,
    volume_unit,
    reset,       // a new start, like the first after a missed fill
    day,
    month,
    year,
    excluded_distance,  // of a stretch, the distance driven on the other tank's fuel
};
constexpr std::size_t role_count = static_cast<std::size_t>(role::excluded_distance) + 1;
// The roles a person's sheet and --column name.
constexpr std::size_t sheet_role_count = static_cast<std::size_t>(role::missed) + 1;

// How an app marks what kind of record a row of its table is.
enum class row_kinds : std::uint8_t {
    // Every row is a purchase.
    none,
    // "Gas" or "Fuel" (or nothing) is a purchase; a service is passed over.
    fuel_or_service,
    // "0" (or nothing) is a purchase; any other record type is passed over.
    zero_is_fuel,
    // 0 marked invalid by the owner (named and left out), 2 a partial fill,
    // 3 the first after a missed fill, any other a full fill.
    numbered_fill_types,
};

// How the units of a table's distances and fuel are known, as its line
// says.
enum class units_known : std::uint8_t {
    stated,     // by the app's file, or a header's words ("Odo (km)", "Gallons")
    proved,     // by the values: the owner's own figure is fuel over distance in them
    paired,     // named for one column, the other as they always go (gallons with miles, km with litres)
    suggested,  // by the money and numbers (euros, decimal commas: km and litres)
    given,      // by --units or --column
    assumed,    // by nothing: km and litres, as the line says
};

struct table_layout {
    // Each role's column, or -1, and its header as the file writes it.
    std::array<int, role_count> columns{};
    std::array<std::string, role_count> headers;
    // Each column's decimal mark, as its values (or the file's) show.
    std::vector<char> decimal_marks;
    // The mark of a column past those: the file's.
    char decimal_mark = '.';
    measure_units units;
    units_known distance_known = units_known::assumed;
    units_known fuel_known = units_known::assumed;
    // The price per unit in hundredths of the money ("PPL", pence per
    // litre beside a total in pounds; "ct/l").
    bool price_in_hundredths = false;
    // The order of its dates where the year is last; whether the rows that
    // fixed the layout prove it (some read only so), and whether any of
    // them has its year last at all.
    date_order dates = date_order::day_first;
    bool dates_proven = false;
    bool dates_year_last = false;
    // Its dates are six digits, year first ("210304"), as their column's
    // values prove.
    bool dates_six_digits = false;

    // Of an app's table.
    row_kinds kinds = row_kinds::none;
    // A vehicle each row names by a number, read as "FILE (vehicle N)".
    bool numbered_vehicles = false;
    // The vehicle the file names in a section of its own, where rows name
    // none.
    std::string vehicle_name;
    // A gas car's fuel by the kilogram is its first tank's alone; the other
    // tank is in the vehicle's unit.
    bool first_tank_by_weight = false;
    volume_unit vehicle_volume = volume_unit::litres;

    // Of a person's own sheet: a row without fuel is no fill (a service, a
    // note, the sheet's own sums), and a cell the owner left unknown
    // ("unk", "?") is unknown, not wrong.
    bool kept_by_hand = false;

    table_layout() { columns.fill(-1); }

    int column(role what) const { return columns[static_cast<std::size_t>(what)]; }
    bool has(role what) const { return column(what) >= 0; }
    // The distance each row gives is a trip, summed into readings.
    bool by_trip() const { return !has(role::odometer) && has(role::trip); }
    char mark_of(int column) const
    {
        return column >= 0 && static_cast<std::size_t>(column) < decimal_marks.size()
                   ? decimal_marks[static_cast<std::size_t>(column)]
                   : decimal_mark;
    }
    // Sets a role's column, its header taken from `header` where it has one.
    void set(role what, int column, const std::vector<std::string>& header);
};

// The role's words in the line that says how a sheet is read: "the
// odometer", "the total cost".
std::string_view role_words(role what);
