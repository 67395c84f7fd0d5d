/*
 * Finds which column of an export's header plays which role, from one table of the column names
 * each kind of export uses. The kind has to be known first, since a name such as "Date" or "Type"
 * stands under several kinds. find_columns tries each header field against that kind's names
 * through names_column and notes the places by role. Where a header carries its unit, as a name
 * ending in an open parenthesis and a star allows, unit_in_parentheses cuts the unit out of the
 * same field.
 */
#include "reading/other_apps/export_columns.hpp"

#include "reading/other_apps/export_fields.hpp"

namespace {

struct column_name {
    export_kind kind;
    role what;
    std::string_view name;
};

// Several names may share a role within a kind, as "Gallons", "Litres" and "Liters" do, and
// whichever the header has fills it. Full and partial are separate roles because the columns say
// opposite things: a yes under "Filled Up" is a no under "Partial Tank". One kind has no date
// column but a day, a month and a year. A star at the end of a name stands for any ending.
constexpr column_name column_names[] = {
    {export_kind::fuelly_web, role::vehicle, "car_name"},
    {export_kind::fuelly_web, role::date, "fuelup_date"},
    {export_kind::fuelly_web, role::odometer, "odometer"},
    {export_kind::fuelly_web, role::quantity, "gallons"},
    {export_kind::fuelly_web, role::quantity, "litres"},
    {export_kind::fuelly_web, role::quantity, "liters"},
    {export_kind::fuelly_web, role::unit_price, "price"},
    {export_kind::fuelly_web, role::partial, "partial_fuelup"},
    {export_kind::fuelly_web, role::missed, "missed_fuelup"},
    {export_kind::fuelly_app, role::type, "Type"},
    {export_kind::fuelly_app, role::date, "Date"},
    {export_kind::fuelly_app, role::vehicle, "Vehicle"},
    {export_kind::fuelly_app, role::odometer, "Odometer"},
    {export_kind::fuelly_app, role::full, "Filled Up"},
    {export_kind::fuelly_app, role::unit_price, "Price"},
    {export_kind::fuelly_app, role::quantity, "Gallons"},
    {export_kind::fuelly_app, role::quantity, "Litres"},
    {export_kind::fuelly_app, role::quantity, "Liters"},
    {export_kind::fuelly_app, role::total_cost, "Total Cost"},
    {export_kind::acar, role::vehicle, "Vehicle"},
    {export_kind::acar, role::date, "Date"},
    {export_kind::acar, role::odometer, "Odometer Reading"},
    {export_kind::acar, role::distance_unit, "Distance Unit"},
    {export_kind::acar, role::quantity, "Volume"},
    {export_kind::acar, role::volume_unit, "Volume Unit"},
    {export_kind::acar, role::unit_price, "Price per Unit"},
    {export_kind::acar, role::total_cost, "Total Cost"},
    {export_kind::acar, role::partial, "Partial Fill-Up?"},
    {export_kind::acar, role::missed, "Previously Missed Fill-Ups?"},
    {export_kind::fuelio, role::date, "Data"},
    {export_kind::fuelio, role::odometer, "Odo (*"},
    {export_kind::fuelio, role::quantity, "Fuel (*"},
    {export_kind::fuelio, role::full, "Full"},
    {export_kind::fuelio, role::total_cost, "Price (optional)"},
    {export_kind::fuelio, role::missed, "Missed"},
    {export_kind::fuelio, role::tank, "TankNumber"},
    {export_kind::fuelio, role::unit_price, "VolumePrice"},
    {export_kind::spritmonitor, role::date, "Date"},
    {export_kind::spritmonitor, role::date, "Datum"},
    {export_kind::spritmonitor, role::odometer, "Odometer"},
    {export_kind::spritmonitor, role::odometer, "Km-Stand"},
    {export_kind::spritmonitor, role::quantity, "Quantity"},
    {export_kind::spritmonitor, role::quantity, "Spritmenge"},
    {export_kind::spritmonitor, role::total_cost, "Total price"},
    {export_kind::spritmonitor, role::total_cost, "Kosten"},
    {export_kind::spritmonitor, role::type, "Type"},
    {export_kind::spritmonitor, role::type, "Tankart"},
    {export_kind::lubelogger, role::date, "Date"},
    {export_kind::lubelogger, role::odometer, "Odometer"},
    {export_kind::lubelogger, role::quantity, "FuelConsumed"},
    {export_kind::lubelogger, role::total_cost, "Cost"},
    {export_kind::lubelogger, role::full, "IsFillToFull"},
    {export_kind::lubelogger, role::missed, "MissedFuelUp"},
    {export_kind::simply_auto, role::vehicle, "Vehicle ID"},
    {export_kind::simply_auto, role::odometer, "Odometer"},
    {export_kind::simply_auto, role::quantity, "Qty"},
    {export_kind::simply_auto, role::partial, "Partial Tank"},
    {export_kind::simply_auto, role::missed, "Missed Fill Up"},
    {export_kind::simply_auto, role::total_cost, "Total Cost"},
    {export_kind::simply_auto, role::day, "Day"},
    {export_kind::simply_auto, role::month, "Month"},
    {export_kind::simply_auto, role::year, "Year"},
    {export_kind::simply_auto, role::type, "Record Type"},
    {export_kind::road_trip, role::odometer, "Odometer*"},
    {export_kind::road_trip, role::date, "Date"},
    {export_kind::road_trip, role::quantity, "Fill Amount"},
    {export_kind::road_trip, role::volume_unit, "Fill Units"},
    {export_kind::road_trip, role::unit_price, "Price per Unit"},
    {export_kind::road_trip, role::total_cost, "Total Price"},
    {export_kind::road_trip, role::partial, "Partial Fill"},
    {export_kind::road_trip, role::reset, "Reset"},
};

}  // namespace

// Places left by an earlier header are cleared first, so the same `columns` can be filled again. A
// role the header does not name stays at -1, which must be checked for before the place is used as
// an index. For a fuelly_app header of Type, Date, Odometer, the date's place is 1, the odometer's
// 2 and the vehicle's -1.
void find_columns(export_kind kind, const std::vector<std::string_view>& header, column_places& columns)
{
    columns.fill(-1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        for (const column_name& name : column_names) {
            // The role's own value is the index into the places, so `columns` needs a slot for
            // every role in the table.
            const auto what = static_cast<std::size_t>(name.what);
            // The first column of a name is taken, as the apps write each once.
            if (name.kind == kind && columns[what] < 0 && names_column(name.name, header[column])) {
                columns[what] = static_cast<int>(column);
            }
        }
    }
}

bool names_column(std::string_view name, std::string_view header)
{
    if (!name.empty() && name.back() == '*') {
        // Shortens only this function's copy of the view; the table's name keeps its star. "Odo
        // (*" is thus compared as "Odo (", which "Odo (km)" starts with.
        name.remove_suffix(1);
        return starts_with_name(header, name);
    }
    return same_name(header, name);
}

// The result is a view into the header's own characters, valid only as long as they are. Empty
// parentheses give the same empty view as none at all.
std::string_view unit_in_parentheses(std::string_view header)
{
    const std::size_t open = header.find('(');
    // Searching from the opening parenthesis passes over a closing one before it, so the length
    // below cannot wrap round. In "Odo (km)" they stand at 4 and 7, which leaves the two
    // characters from 5.
    const std::size_t close = header.find(')', open);
    return open == std::string_view::npos || close == std::string_view::npos
               ? std::string_view()
               : header.substr(open + 1, close - open - 1);
}
