#include "writing/export_notes.hpp"

#include "writing/problem_text.hpp"

#include "console/terminal_text.hpp"

#include <ostream>
#include <string>
#include <string_view>

namespace {

// What a purchase is taken to be without a column of the role.
std::string_view assumed_without(role what)
{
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

void write_export_notes(const std::vector<purchase_log::file_read>& files, bool units_given, std::ostream& errors)
{
    for (const purchase_log::file_read& each : files) {
        if (each.kind == export_kind::record_file) {
            continue;
        }
        const std::string name = file_name_text(each.path);
        const std::uint64_t passed_over = each.summary.rows_passed_over;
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
        if (!each.summary.units_stated && !units_given) {
            errors << name << ": this " << app_name(each.kind)
                   << " export states no units; its readings are taken as km and its fuel as litres (--units us "
                      "or --units uk reads them in miles).\n";
        }
    }
}
