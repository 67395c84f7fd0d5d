#include "writing/export_notes.hpp"

#include "writing/problem_text.hpp"

#include <ostream>
#include <string>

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
        if (!each.summary.units_stated && !units_given) {
            errors << name << ": this " << app_name(each.kind)
                   << " export states no units; its readings are taken as km and its fuel as litres (--units us "
                      "or --units uk reads them in miles).\n";
        }
    }
}
