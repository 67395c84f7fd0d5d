/*
 * Puts into words what reading a list of files left in their summaries, and writes it to the
 * stream it is given. write_table_notes goes through the files in order and treats each by its
 * kind: a record file gets at most a line on decimal commas, a sheet goes to write_sheet_note and
 * then has its passed-over rows counted, and other exports get lines on rows, missing columns and
 * units. Headers, proofs and column names taken from the files are escaped for the terminal on the
 * way out. unread_rows_explained writes nothing and answers from the same summaries.
 */
#include "writing/table_notes.hpp"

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
    // Each phrase ends a sentence begun in write_table_notes, so it has no capital and no full
    // stop. There is no default label, which lets a compiler that checks enum switches point out a
    // role without a phrase; such a role would get the empty text below.
    switch (what) {
    case role::car:
        return "the file's name is taken as the car's";
    case role::date:
    case role::day:
    case role::month:
    case role::year:
    case role::odometer:
    case role::trip:
    case role::fuel:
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
    case role::kind:
        return "every row is taken as a purchase of fuel";
    case role::excluded_distance:
        return "no distance is taken as driven on another tank";
    case role::distance_unit:
    case role::volume_unit:
        return "the units are taken as the file states them elsewhere";
    }
    return {};
}

}  // namespace

namespace {

// Each text starts with a space, as it is appended straight after the role's words. Roles other
// than odometer and trip get the volume unit, so apart from those two this makes sense for fuel
// alone.
std::string_view unit_words(const measure_units& units, role what)
{
    if (what == role::odometer || what == role::trip) {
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

// How a unit not stated is known, as the line says after it.
std::string_view known_words(units_known known, role what)
{
    // Units that were stated, proved or given need no remark; the others get one, so that the
    // reader can tell a guess from a fact.
    switch (known) {
    case units_known::stated:
    case units_known::proved:
    case units_known::given:
        return {};
    case units_known::paired:
        // The remark names the other half of the pair: fuel reads as " in litres (as they go with
        // km)", a distance as " in miles (as they go with gallons)".
        return what == role::fuel ? " (as they go with km)" : " (as they go with gallons)";
    case units_known::suggested:
        return " (as the sheet suggests)";
    case units_known::assumed:
        return " (assumed)";
    }
    return {};
}

// The one line that says how a sheet of its owner's own was read: each
// role and the column it was taken from, with units and the dates' order,
// and what its values proved; or why none of its rows could be read.
void write_sheet_note(const std::string& name, const purchase_log::file_read& file, std::ostream& errors)
{
    // The caller has checked that the file has a sheet profile; without one this must not be
    // called.
    const sheet_profile& profile = *file.summary.sheet;
    // A refused sheet gets its reason and nothing more from here: neither the columns nor the
    // counts at the end are written.
    if (profile.refused()) {
        errors << name << ": " << escape_for_terminal(profile.refusal) << '\n';
        return;
    }
    const table_layout& layout = profile.layout;
    errors << "fuel_report: " << name << " read as a sheet" << (file.summary.has_header ? "" : " without a header")
           << ":";
    // In the order of the columns, as the person sees the sheet.
    std::vector<role> roles;
    // A negative column means the role was not found. Day, month and year are let in by name,
    // whatever their place in the enum, so that a date split over three columns is told in full;
    // other roles from sheet_role_count on are left out.
    for (std::size_t index = 0; index < role_count; ++index) {
        const auto what = static_cast<role>(index);
        const bool split_date = what == role::day || what == role::month || what == role::year;
        if (layout.columns[index] >= 0 && (index < sheet_role_count || split_date)) {
            roles.push_back(static_cast<role>(index));
        }
    }
    // The roles were gathered in enum order, and a stable sort keeps that order where two roles
    // share a column.
    std::stable_sort(roles.begin(), roles.end(),
                     [&layout](role one, role other) { return layout.column(one) < layout.column(other); });
    bool first = true;
    for (const role what : roles) {
        const std::string& header = layout.headers[static_cast<std::size_t>(what)];
        // A column without header text is named by its number, counted from 1 as a person would:
        // index 0 becomes "column 1".
        errors << (first ? " " : ", ")
               << escape_for_terminal(header.empty() ? "column " + std::to_string(layout.column(what) + 1) : header)
               << " as " << role_words(what);
        first = false;
        // The order of day and month is told just for dates that end in the year, where 03/04
        // could be read either way.
        if (what == role::date && file.summary.dates_year_last) {
            errors << (file.dates == date_order::month_first ? " (month first)" : " (day first)");
        } else if (what == role::odometer || what == role::trip) {
            errors << unit_words(layout.units, what) << known_words(layout.distance_known, what);
        } else if (what == role::fuel) {
            errors << unit_words(layout.units, what) << known_words(layout.fuel_known, what);
        } else if (what == role::unit_price && layout.price_in_hundredths) {
            errors << " in hundredths (pence, cents)";
        }
    }
    // Proofs are joined into the same line: two of them read "; as its values show: first,
    // second".
    if (!profile.proofs.empty()) {
        errors << "; as its values show";
        for (std::size_t index = 0; index < profile.proofs.size(); ++index) {
            errors << (index == 0 ? ": " : ", ") << escape_for_terminal(profile.proofs[index]);
        }
    }
    // Ends the line begun with "read as a sheet"; nothing before this point writes a line break,
    // so the whole account stays on one line.
    errors << "; --column changes any of them.\n";
    // Writes nothing for a count of zero. The sentence comes in two halves, each with a form for
    // one and for many, as words in both can change: 1 gives "fill whose fuel is not known leaves"
    // with "its stretch", 2 gives "fills whose fuel is not known leave" with "their stretches".
    const auto count_line = [&](std::uint64_t count, const char* one, const char* many, const char* rest_one,
                                const char* rest_many) {
        if (count > 0) {
            errors << name << ": " << count << (count == 1 ? one : many) << (count == 1 ? rest_one : rest_many)
                   << '\n';
        }
    };
    count_line(file.summary.title_lines, " line of title above the header is", " lines of title above the header are",
               " passed over.", " passed over.");
    // fuel_unknown includes the fills that lack a reading too, which have their own line next.
    // Taking them off keeps a fill from being told twice: 5 unknown with 2 of them lost gives 3
    // here and 2 there. The lost must not exceed the whole, as the count is unsigned and would
    // wrap.
    count_line(file.summary.fuel_unknown - file.summary.fuel_unknown_lost, " fill whose fuel is not known leaves",
               " fills whose fuel is not known leave", " its stretch out of consumption.",
               " their stretches out of consumption.");
    count_line(file.summary.fuel_unknown_lost, " fill whose fuel and reading are not known leaves",
               " fills whose fuel and reading are not known leave", " the next stretch of its car out of consumption.",
               " the next stretch of their cars out of consumption.");
    count_line(file.summary.trips_unknown, " fill whose trip is not noted starts", " fills whose trip is not noted start",
               " a stretch afresh: the next trip runs from it.", " a stretch afresh: the next trip runs from them.");
    count_line(file.summary.reading_unknown, " fill whose reading is not known adds its",
               " fills whose reading is not known add their", " fuel to the next purchase with a reading.",
               " fuel to the next purchase with a reading.");
}

}  // namespace

bool unread_rows_explained(const std::vector<purchase_log::file_read>& files)
{
    // An empty list gives true. Unread rows pass only with a refused sheet: an export that lacks a
    // needed column makes this false, although write_table_notes has a line for its unread rows as
    // well.
    return std::all_of(files.begin(), files.end(), [](const purchase_log::file_read& file) {
        return file.summary.rows_unread == 0 || (file.summary.sheet && file.summary.sheet->refused());
    });
}

void write_table_notes(const std::vector<purchase_log::file_read>& files, bool units_given, std::ostream& errors)
{
    for (const purchase_log::file_read& each : files) {
        // Record files leave the loop here, as the notes on columns and units further down do not
        // apply to them.
        if (each.kind == export_kind::record_file) {
            if (each.summary.decimal_commas) {
                errors << file_name_text(each.path)
                       << ": its numbers take a decimal comma, as a spreadsheet set to German or French saves a "
                          "record file: they are read so.\n";
            }
            continue;
        }
        const std::string name = file_name_text(each.path);
        const std::uint64_t passed_over = each.summary.rows_passed_over;
        if (each.kind == export_kind::sheet) {
            if (each.summary.sheet) {
                write_sheet_note(name, each, errors);
            }
            // Outside the check for a profile, so the count is written for a refused sheet too.
            if (passed_over > 0) {
                errors << name << ": " << passed_over
                       << (passed_over == 1 ? " row holds no purchase" : " rows hold no purchase")
                       << " (no fuel: services, notes, sums) and " << (passed_over == 1 ? "is" : "are")
                       << " passed over.\n";
            }
            // Sheets stop here, since write_sheet_note has told their columns and units already;
            // what follows is for the exports of apps, which app_name puts a name to.
            continue;
        }
        if (passed_over > 0) {
            errors << name << ": " << passed_over
                   << (passed_over == 1 ? " row is not a purchase" : " rows are not purchases")
                   << " (services, costs, vehicles, other sections) and " << (passed_over == 1 ? "is" : "are")
                   << " passed over.\n";
        }
        // One line for each missing column, with what is assumed in its place, so a file lacking
        // two columns gets two.
        for (const table_summary::missing_column& missing : each.summary.missing_columns) {
            errors << name << ": this " << app_name(each.kind) << " export has no column "
                   << escape_for_terminal(missing.name) << "; " << assumed_without(missing.what) << ".\n";
        }
        if (each.summary.rows_unread > 0) {
            errors << name << ": " << each.summary.rows_unread
                   << (each.summary.rows_unread == 1 ? " row of purchases is" : " rows of purchases are")
                   << " not read, as a column every purchase needs is missing.\n";
        }
        // Silent when the file states its units or the user gave them, as nothing is assumed then.
        if (!each.summary.units_stated && !units_given) {
            errors << name << ": this " << app_name(each.kind)
                   << " export states no units; its readings are taken as km and its fuel as litres (--units us "
                      "or --units uk reads them in miles).\n";
        }
    }
}
