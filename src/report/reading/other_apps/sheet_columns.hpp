#pragma once

#include "reading/calendar_date.hpp"
#include "reading/measure_units.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the columns of a fuel log kept in a spreadsheet of its owner's own
// design are read: which column holds which part of a purchase, found from
// its header's words (in English, German, French, Italian, Spanish and
// Portuguese), its values and its neighbours, or named with --column.

enum class sheet_role {
    date,
    car,
    odometer,    // the reading, rising from purchase to purchase
    trip,        // the distance since the last purchase
    fuel,
    total_cost,
    unit_price,  // the price per litre, gallon or kilogram
    full,        // the owner's mark of a full fill
    partial,     // or of a partial one
    missed,      // the first purchase after one not recorded
};
constexpr std::size_t sheet_roles = static_cast<std::size_t>(sheet_role::missed) + 1;

// A role set on the command line, --column ROLE=COLUMN: the column by its
// header's name (in any capitals, spaces around it ignored) or its number
// from 1; none to leave the role out.
struct column_choice {
    sheet_role role = sheet_role::date;
    std::optional<distance_unit> distance;
    std::optional<volume_unit> volume;
    std::string column;
};
// A choice as written ("odometer-mi=Mileage", "litres=3", "full="); none
// where the role is not one of date, car, odometer-km, odometer-mi,
// trip-km, trip-mi, litres, us-gallons, uk-gallons, kg, total-cost,
// unit-price, full, partial, missed.
std::optional<column_choice> column_choice_named(std::string_view text);

// What a sheet's columns hold.
struct sheet_layout {
    // Each role's column, or -1; and its header as the file writes it.
    std::array<int, sheet_roles> columns{};
    std::array<std::string, sheet_roles> headers;
    // The units of its distances and fuel, and whether a header or a
    // choice named each (else they are taken as the other columns suggest).
    measure_units units;
    bool distance_named = false;
    bool fuel_named = false;
    // Whether its price per unit is in hundredths of the money ("PPL",
    // pence per litre beside a total in pounds; "ct/l").
    bool price_in_hundredths = false;
    // The order of its dates where the year is last, as its values show.
    date_order dates = date_order::day_first;
    // A role needed that no column holds: the date, the fuel, and the
    // odometer or the trip.
    std::optional<sheet_role> missing;

    int column(sheet_role role) const { return columns[static_cast<std::size_t>(role)]; }
};

// Whether a header row is a sheet's: a column of dates, one of fuel, and
// one of readings or distances, by their words.
bool is_sheet_header(const std::vector<std::string_view>& header);

// The layout of a sheet whose header is `header` (empty for a file without
// one) and whose first rows are `rows`, with the `choices` made on the
// command line, numbers read with `decimal_mark`.
sheet_layout sheet_layout_of(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                             char decimal_mark, const std::vector<column_choice>& choices);

// A cell that says how full a fill was, in words: true for a full fill
// ("Full", "voll", "plein"), false for a partial one ("Partial", "Teil",
// "top-up"); nothing for any other text.
std::optional<bool> fill_word(std::string_view cell);

// The role's words in the line that says how a sheet is read: "the
// odometer", "the total cost".
std::string_view role_words(sheet_role role);
