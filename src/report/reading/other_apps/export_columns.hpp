#pragma once

#include "reading/other_apps/export_kind.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The columns of each app's table of purchases that the report reads,
// known by their names in its header (see docs/other-apps.md).

// What a column holds.
enum class role {
    vehicle,
    date,
    odometer,
    quantity,
    unit_price,
    total_cost,
    full,
    partial,
    missed,
    type,
    tank,
    distance_unit,
    volume_unit,
    reset,
    day,
    month,
    year,
};
constexpr std::size_t role_count = static_cast<std::size_t>(role::year) + 1;

// Each role's column in a header, by its index, or -1 where the header
// has none. Drivvo's header is in its user's language and is read by
// place instead: its columns are set by the reader.
using column_places = std::array<int, role_count>;
void find_columns(export_kind kind, const std::vector<std::string_view>& header, column_places& columns);

// Whether a header's name is `name`, in any capitals; a name that ends in
// '*' names every header that starts so.
bool names_column(std::string_view name, std::string_view header);

// The unit a header names in parentheses: "Odo (mi)", "Fuel (us gallons)".
std::string_view unit_in_parentheses(std::string_view header);
