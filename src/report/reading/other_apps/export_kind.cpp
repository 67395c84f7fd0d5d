#include "reading/other_apps/export_kind.hpp"

#include "reading/csv_records.hpp"
#include "reading/other_apps/app_formats.hpp"
#include "reading/other_apps/name_matching.hpp"
#include "reading/other_apps/sheet_columns.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool has_field(const std::vector<std::string_view>& fields, std::string_view name)
{
    return std::any_of(fields.begin(), fields.end(),
                       [name](std::string_view field) { return names_column(name, field); });
}

// The app whose header a row's fields are, at `separator`; none where no
// app's signature is all there.
const app_format* format_of_header(const std::vector<std::string_view>& fields, char separator)
{
    for (const app_format& format : app_formats()) {
        // A spreadsheet may save an app's comma-separated file again with
        // semicolons or tabs.
        if (format.separator != separator && format.separator != ',') {
            continue;
        }
        for (const std::vector<std::string_view>& signature : format.signatures) {
            if (std::all_of(signature.begin(), signature.end(),
                            [&fields](std::string_view name) { return has_field(fields, name); })) {
                return &format;
            }
        }
    }
    return nullptr;
}

// The app whose section a title of one field opens, where the title is
// one an app's file opens with.
export_kind kind_of_title(const std::vector<std::string_view>& fields)
{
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
    return export_kind::record_file;
}

}  // namespace

export_kind recognise_export(std::string_view head)
{
    if (head.substr(0, 13) == "ROAD TRIP CSV") {
        return export_kind::road_trip;
    }
    // The first lines tell: a title or a header comes before any purchase.
    for (int line = 0; line < 8 && !head.empty(); ++line) {
        const std::size_t end = head.find_first_of("\r\n");
        const std::string_view row = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        if (row.find('\t') != std::string_view::npos) {
            csv_records by_tabs('\t');
            by_tabs.take(1, row);
            const app_format* format = format_of_header(by_tabs.fields(), '\t');
            return format != nullptr              ? format->kind
                   : is_sheet_header(by_tabs.fields()) ? export_kind::sheet
                                                        : export_kind::record_file;
        }
        csv_records records(',');
        records.take(1, row);
        if (const export_kind titled = kind_of_title(records.fields()); titled != export_kind::record_file) {
            return titled;
        }
        // A row that splits at no comma but at semicolons is split so.
        char separator = ',';
        if (row.find(';') != std::string_view::npos && records.fields().size() == 1) {
            separator = ';';
            records = csv_records(separator);
            records.take(1, row);
        }
        if (const app_format* format = format_of_header(records.fields(), separator)) {
            return format->kind;
        }
        if (is_sheet_header(records.fields())) {
            return export_kind::sheet;
        }
        if (!row.empty()) {
            return export_kind::record_file;
        }
    }
    return export_kind::record_file;
}

std::string_view app_name(export_kind kind)
{
    return kind == export_kind::record_file ? "fuel_recorder" : kind == export_kind::sheet ? "sheet" : format_of(kind).app;
}
