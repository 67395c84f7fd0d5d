#include "reading/other_apps/export_kind.hpp"

#include "reading/other_apps/export_fields.hpp"

#include <string>
#include <vector>

namespace {

bool has_field(const std::vector<std::string_view>& fields, std::string_view name)
{
    for (const std::string_view field : fields) {
        if (same_name(field, name)) {
            return true;
        }
    }
    return false;
}

// What a header row's fields tell, or a record file.
export_kind kind_of_header(const std::vector<std::string_view>& fields, char separator)
{
    if (separator == ';') {
        if ((has_field(fields, "Date") && has_field(fields, "Odometer") && has_field(fields, "Type")) ||
            (has_field(fields, "Datum") && has_field(fields, "Km-Stand") && has_field(fields, "Tankart"))) {
            return export_kind::spritmonitor;
        }
        return export_kind::record_file;
    }
    if (has_field(fields, "fuelup_date") && has_field(fields, "partial_fuelup")) {
        return export_kind::fuelly_web;
    }
    if (has_field(fields, "Type") && has_field(fields, "Filled Up") && has_field(fields, "Odometer")) {
        return export_kind::fuelly_app;
    }
    if (has_field(fields, "Odometer Reading") && has_field(fields, "Partial Fill-Up?")) {
        return export_kind::acar;
    }
    if (has_field(fields, "FuelConsumed") && has_field(fields, "IsFillToFull")) {
        return export_kind::lubelogger;
    }
    if (has_field(fields, "Row ID") && has_field(fields, "Record Type") && has_field(fields, "Qty")) {
        return export_kind::simply_auto;
    }
    for (const std::string_view field : fields) {
        if (starts_with_name(field, "Odo (") && has_field(fields, "Full")) {
            return export_kind::fuelio;
        }
    }
    return export_kind::record_file;
}

}  // namespace

export_kind recognise_export(std::string_view head)
{
    if (head.substr(0, 13) == "ROAD TRIP CSV") {
        return export_kind::road_trip;
    }
    std::vector<std::string_view> fields;
    std::string unquoted;
    // The first lines tell: a title or a header comes before any purchase.
    for (int line = 0; line < 8 && !head.empty(); ++line) {
        const std::size_t end = head.find_first_of("\r\n");
        const std::string_view row = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        if (row.find('\t') != std::string_view::npos) {
            return export_kind::record_file;
        }
        split_fields(row, ',', fields, unquoted);
        const std::string_view first = fields.empty() ? std::string_view() : fields[0];
        if (first == "## Vehicle" || first == "## Log") {
            return export_kind::fuelio;
        }
        if (first.substr(0, 2) == "##" && fields.size() == 1) {
            return export_kind::drivvo;
        }
        if (fields.size() == 1 && (first == "Metadata" || first == "Fill-Up Records")) {
            return export_kind::acar;
        }
        const char separator = row.find(';') != std::string_view::npos && fields.size() == 1 ? ';' : ',';
        if (separator == ';') {
            split_fields(row, ';', fields, unquoted);
        }
        const export_kind kind = kind_of_header(fields, separator);
        if (kind != export_kind::record_file || !row.empty()) {
            return kind;
        }
    }
    return export_kind::record_file;
}

std::string_view app_name(export_kind kind)
{
    switch (kind) {
    case export_kind::record_file:
        return "fuel_recorder";
    case export_kind::fuelly_web:
        return "Fuelly (web)";
    case export_kind::fuelly_app:
        return "Fuelly (app)";
    case export_kind::acar:
        return "aCar";
    case export_kind::fuelio:
        return "Fuelio";
    case export_kind::spritmonitor:
        return "Spritmonitor";
    case export_kind::lubelogger:
        return "LubeLogger";
    case export_kind::drivvo:
        return "Drivvo";
    case export_kind::simply_auto:
        return "Simply Auto";
    case export_kind::road_trip:
        return "Road Trip";
    }
    return {};
}
