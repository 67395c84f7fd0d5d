/*
 * Tells, on standard error, how each file that is not a record file was read: what was taken from
 * it, what was left out and what was assumed. The entry function walks the files in order and
 * splits by kind. A sheet gets a line naming its columns and units, then counts of incomplete
 * fills, while an app's export gets notes on rows, absent columns and units. Nothing is kept
 * between files, and a count is told only when it is above zero.
 */
#include "writing/export_notes.hpp"

#include "writing/problem_text.hpp"

#include "console/terminal_text.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// What a purchase is taken to be without a column of the role.
std::string_view assumed_without(role what)
{
    // Roles that lead to the same assumption share a case. A new role needs its own words or a
    // place in a group; without one it would reach the empty return, and the note would end in a
    // bare "; .".
    switch (what) {
    case role::vehicle:
        return "the file's name is taken as the car's";
    case role::date:
    case role::day:
    case role::month:
    case role::year:
    case role::odometer:
    case role::quantity:
        return "every purchase needs it, so no purchase can be read";
    case role::unit_price:
    case role::total_cost:
        return "no cost is known, so the purchases are counted as costing nothing";
    case role::full:
    case role::partial:
        return "every fill is taken as full";
    case role::missed:
        return "no fill is taken as missed";
    case role::reset:
        return "no purchase is taken as a new start";
    case role::tank:
        return "every purchase is taken as of one tank";
    case role::type:
        return "every row is taken as a purchase of fuel";
    case role::distance_unit:
    case role::volume_unit:
        return "the units are taken as the file states them elsewhere";
    }
    return {};
}

}  // namespace

namespace {

// Any role but the odometer and the trip is answered with the volume unit, so callers ask only for
// roles that have a unit. The words start with a space, as they are put straight after the role's
// own.
std::string_view unit_words(const measure_units& units, sheet_role role)
{
    if (role == sheet_role::odometer || role == sheet_role::trip) {
        return units.distance == distance_unit::miles ? " in miles" : " in km";
    }
    switch (units.volume) {
    case volume_unit::litres:
        return " in litres";
    case volume_unit::us_gallons:
        return " in US gallons";
    case volume_unit::uk_gallons:
        return " in UK gallons";
    case volume_unit::kilograms:
        return " in kg";
    }
    return {};
}

// The one line that says how a sheet of its owner's own was read: each
// role and the column it was taken from, with units and the dates' order.
void write_sheet_note(const std::string& name, const purchase_log::file_read& file, std::ostream& errors)
{
    // Read without a test, so the caller must have made sure that the sheet's layout is there.
    const sheet_layout& layout = *file.summary.sheet;
    if (layout.missing) {
        // Any missing role other than fuel or odometer is answered with the date option.
        const sheet_role missing = *layout.missing;
        errors << name << ": no column of this sheet holds " << role_words(missing) << ", so no purchase can be read; "
               << (missing == sheet_role::fuel       ? "--column litres=COLUMN (or us-gallons, uk-gallons, kg)"
                   : missing == sheet_role::odometer ? "--column odometer-km=COLUMN (or odometer-mi, trip-km, trip-mi)"
                                                     : "--column date=COLUMN")
               << " names it, by its header or its number.\n";
        // Neither the columns that were found nor the counts below are told once a needed column
        // is missing.
        return;
    }
    errors << "fuel_report: " << name << " read as a sheet" << (file.summary.has_header ? "" : " without a header")
           << ":";
    // In the order of the columns, as the person sees the sheet.
    std::vector<sheet_role> roles;
    // A role's number is its index in columns and headers alike, and a negative column marks a
    // role the sheet does not have.
    for (std::size_t index = 0; index < sheet_roles; ++index) {
        if (layout.columns[index] >= 0) {
            roles.push_back(static_cast<sheet_role>(index));
        }
    }
    // Two roles taken from one column compare equal, and the stable sort leaves them in the order
    // of their numbers.
    std::stable_sort(roles.begin(), roles.end(),
                     [&layout](sheet_role one, sheet_role other) { return layout.column(one) < layout.column(other); });
    bool first = true;
    for (const sheet_role role : roles) {
        const auto index = static_cast<std::size_t>(role);
        const std::string& header = layout.headers[index];
        // Columns count from 0 inside and from 1 for the person: a role in column 2 without a
        // header is named "column 3". Headers come from the file, so they are escaped for the
        // terminal.
        errors << (first ? " " : ", ") << escape_for_terminal(header.empty() ? "column " + std::to_string(layout.column(role) + 1) : header)
               << " as " << role_words(role);
        first = false;
        // The order of day and month is told only for dates with the year last; any other date
        // column matches no later branch either and gets no addition.
        if (role == sheet_role::date && file.summary.dates_year_last) {
            errors << (file.dates == date_order::month_first ? " (month first)" : " (day first)");
        } else if (role == sheet_role::odometer || role == sheet_role::trip) {
            errors << unit_words(layout.units, role) << (layout.distance_named ? "" : " (as the other columns suggest)");
        } else if (role == sheet_role::fuel) {
            errors << unit_words(layout.units, role) << (layout.fuel_named ? "" : " (as the other columns suggest)");
        } else if (role == sheet_role::unit_price && layout.price_in_hundredths) {
            errors << " in hundredths (pence, cents)";
        }
    }
    errors << "; --column changes any of them.\n";
    // The verb turns with the count: 1 gives "1 fill whose fuel is not known leaves", 3 gives "3
    // fills whose fuel is not known leave".
    if (file.summary.fuel_unknown > 0) {
        errors << name << ": " << file.summary.fuel_unknown
               << (file.summary.fuel_unknown == 1 ? " fill whose fuel is" : " fills whose fuel is")
               << " not known leave" << (file.summary.fuel_unknown == 1 ? "s" : "")
               << " the next stretch of the car out of consumption.\n";
    }
    if (file.summary.trips_unknown > 0) {
        errors << name << ": " << file.summary.trips_unknown
               << (file.summary.trips_unknown == 1 ? " fill whose trip is" : " fills whose trip is")
               << " not noted start" << (file.summary.trips_unknown == 1 ? "s" : "")
               << " a stretch afresh: the next trip runs from " << (file.summary.trips_unknown == 1 ? "it" : "them")
               << ".\n";
    }
    if (file.summary.reading_unknown > 0) {
        errors << name << ": " << file.summary.reading_unknown
               << (file.summary.reading_unknown == 1 ? " fill whose reading is" : " fills whose reading is")
               << " not known add" << (file.summary.reading_unknown == 1 ? "s its" : " their")
               << " fuel to the next purchase with a reading.\n";
    }
}

}  // namespace

void write_export_notes(const std::vector<purchase_log::file_read>& files, bool units_given, std::ostream& errors)
{
    for (const purchase_log::file_read& each : files) {
        if (each.kind == export_kind::record_file) {
            continue;
        }
        const std::string name = file_name_text(each.path);
        const std::uint64_t passed_over = each.summary.rows_passed_over;
        if (each.kind == export_kind::sheet) {
            // A sheet may come without a layout; its passed-over rows are still told below.
            if (each.summary.sheet) {
                write_sheet_note(name, each, errors);
            }
            if (passed_over > 0) {
                errors << name << ": " << passed_over
                       << (passed_over == 1 ? " row holds no purchase" : " rows hold no purchase")
                       << " (no fuel: services, notes, sums) and " << (passed_over == 1 ? "is" : "are")
                       << " passed over.\n";
            }
            continue;
        }
        if (passed_over > 0) {
            errors << name << ": " << passed_over
                   << (passed_over == 1 ? " row is not a purchase" : " rows are not purchases")
                   << " (services, costs, vehicles, other sections) and " << (passed_over == 1 ? "is" : "are")
                   << " passed over.\n";
        }
        for (const export_summary::missing_column& missing : each.summary.missing_columns) {
            errors << name << ": this " << app_name(each.kind) << " export has no column "
                   << escape_for_terminal(missing.name) << "; " << assumed_without(missing.what) << ".\n";
        }
        if (each.summary.rows_unread > 0) {
            errors << name << ": " << each.summary.rows_unread
                   << (each.summary.rows_unread == 1 ? " row of purchases is" : " rows of purchases are")
                   << " not read, as a column every purchase needs is missing.\n";
        }
        // units_given holds for the whole run, so it silences this note for every file at once.
        if (!each.summary.units_stated && !units_given) {
            errors << name << ": this " << app_name(each.kind)
                   << " export states no units; its readings are taken as km and its fuel as litres (--units us "
                      "or --units uk reads them in miles).\n";
        }
    }
}
