// Reads any bytes as one app's export, the app picked by the first byte:
// every purchase handed on is plausible and named by a line of the input,
// every row skipped is named in one line, and no record goes missing: the
// records a plain splitter counts, one character at a time, are each a
// purchase, a named skip, a row passed over, or a title, header or blank.
#include "fuzz_check.hpp"
#include "plain_twins.hpp"
#include "reading_checks.hpp"
#include "reading/csv_records.hpp"
#include "reading/other_apps/app_formats.hpp"
#include "reading/other_apps/export_reading.hpp"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto kind = static_cast<export_kind>(1 + data[0] % app_formats().size());
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream input(content);
    checking_visitor visitor(line_count(content));
    const export_summary summary = read_export(input, kind, "fuzz", measure_units{}, visitor, 0);
    FUZZ_CHECK(summary.lines <= line_count(content));
    FUZZ_CHECK(visitor.purchases + visitor.skips + summary.rows_passed_over + summary.rows_unread +
                   summary.records_not_rows ==
               summary.records);

    // The plain count, with the separator a Road Trip file declares first,
    const app_format& format = format_of(kind);
    char separator = format.separator;
    std::uint64_t first_line = 0;
    if (format.declares_marks_first) {
        first_line = 1;
        std::string_view first = std::string_view(content).substr(0, content.find_first_of("\r\n"));
        if (first.substr(0, 3) == "\xEF\xBB\xBF") {
            first.remove_prefix(3);
        }
        if (const std::optional<declared_marks> marks = marks_declared(first)) {
            separator = marks->separator;
        }
    }
    // A file a spreadsheet saved again with other separators is split at
    // them from its first line of several fields on.
    FUZZ_CHECK(plain_record_count(content, separator, csv_records::longest_quoted_record, first_line,
                                  summary.saved_with_from_line, summary.saved_with.value_or(separator)) ==
               summary.records);
    return 0;
}
