/*
 * Records which column holds each role and what to call that column, and gives the roles their
 * wording for messages; both arrays are indexed by the role's own value, so they must stay as long
 * as the enum.
 */
#include "reading/tables/table_layout.hpp"

void table_layout::set(role what, int column, const std::vector<std::string>& header)
{
    const auto index = static_cast<std::size_t>(what);
    columns[index] = column;
    // A column past the header's end, or of a sheet without a header, is named by its place
    // counted from one: index 2 becomes "column 3". A negative column leaves the name empty, which
    // clears a role set before.
    headers[index] = column >= 0 && static_cast<std::size_t>(column) < header.size()
                         ? header[static_cast<std::size_t>(column)]
                         : column >= 0 ? "column " + std::to_string(column + 1) : std::string();
}

std::string_view role_words(role what)
{
    // Without a default case, a compiler can warn when a new role is given no words here.
    switch (what) {
    case role::date:
        return "the date";
    case role::car:
        return "the car";
    case role::odometer:
        return "the odometer";
    case role::trip:
        return "the distance since the last purchase";
    case role::fuel:
        return "the fuel";
    case role::total_cost:
        return "the total cost";
    case role::unit_price:
        return "the price per unit";
    case role::full:
        return "full";
    case role::partial:
        return "partial";
    case role::missed:
        return "after a missed fill";
    case role::kind:
        return "the kind of record";
    case role::tank:
        return "the tank";
    case role::distance_unit:
        return "the distance's unit";
    case role::volume_unit:
        return "the fuel's unit";
    case role::reset:
        return "a new start";
    case role::day:
        return "the day";
    case role::month:
        return "the month";
    case role::year:
        return "the year";
    case role::excluded_distance:
        return "the distance on the other tank";
    }
    return {};
}
