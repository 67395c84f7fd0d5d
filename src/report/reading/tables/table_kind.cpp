#include "reading/tables/table_kind.hpp"

#include "reading/csv_tokenizer.hpp"
#include "reading/tables/app_formats.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/sheet_header.hpp"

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
    // Excel's "sep=;" first line sets the separator.
    char separator = ',';
    if (head.size() >= 5 && head.substr(0, 4) == "sep=") {
        separator = head[4];
        const std::size_t end = head.find_first_of("\r\n");
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
    } else {
        separator = sheet_separator(count_separators(head));
    }
    // The first records tell: titles, then a header, come before any row.
    csv_tokenizer tokenizer(separator);
    export_kind kind = export_kind::record_file;
    bool told = false;
    // A record of words in several columns that no known word names, and
    // that rows of values follow, is a header too; of a record file, whose
    // lines are apart by tabs, only one whose words name its columns is.
    bool header_of_words = false;
    std::size_t records = 0;
    const auto take = [&](const csv_tokenizer::record& record) {
        if (told || ++records > records_before_rows || record.is_blank()) {
            return;
        }
        const std::vector<std::string_view>& fields = record.fields;
        if (const export_kind titled = kind_of_title(fields); titled != export_kind::record_file) {
            kind = titled;
            told = true;
        } else if (const app_format* format = format_of_header(fields, separator)) {
            kind = format->kind;
            told = true;
        } else if (looks_like_values(fields)) {
            // Rows: after a header, a sheet's; before any, a record file's,
            // or a sheet's without one.
            kind = header_of_words ? export_kind::sheet : export_kind::record_file;
            told = true;
        } else if (roles_named(fields) >= 2 && !(separator == '\t' && fields.size() == 5 && roles_named(fields) < 3)) {
            // A header names its columns; a record file never has one.
            kind = export_kind::sheet;
            told = true;
        } else {
            header_of_words = separator != '\t' && fields.size() >= 3;
        }
    };
    tokenizer.feed(head, take);
    tokenizer.finish(take);
    return kind;
}

char sheet_separator(const separator_counts& counts)
{
    const std::size_t most = std::max({counts.commas, counts.semicolons, counts.tabs});
    return most == 0 ? ',' : counts.tabs == most ? '\t' : counts.semicolons > counts.commas ? ';' : ',';
}

std::string_view app_name(export_kind kind)
{
    return kind == export_kind::record_file ? "fuel_recorder" : kind == export_kind::sheet ? "sheet" : format_of(kind).app;
}
