// Reads any bytes as a sheet of its owner's own, by its header or, where
// the first byte is odd, by --column's choices: every purchase handed on is
// plausible and named by a line of the input, every row skipped is named in
// one line, and no record goes missing: the records a plain splitter
// counts, one character at a time, are each a purchase, a named skip, a row
// passed over or unread, a fill of unknown fuel, or the header or a blank.
#include "fuzz_check.hpp"
#include "plain_twins.hpp"
#include "reading_checks.hpp"
#include "reading/csv_records.hpp"
#include "reading/other_apps/sheet_reading.hpp"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<column_choice> choices;
    if (data[0] % 2 == 1) {
        for (const char* text : {"date=1", "odometer-km=2", "litres=3", "total-cost=4"}) {
            choices.push_back(*column_choice_named(text));
        }
    }
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream input(content);
    checking_visitor visitor(line_count(content));
    const export_summary summary = read_sheet(input, "fuzz", choices, visitor, 0);
    FUZZ_CHECK(summary.lines <= line_count(content));
    FUZZ_CHECK(visitor.purchases + visitor.skips + summary.rows_passed_over + summary.rows_unread +
                   summary.fuel_unknown + summary.records_not_rows ==
               summary.records);
    FUZZ_CHECK(plain_record_count(content, ',', csv_records::longest_quoted_record, 0, summary.saved_with_from_line,
                                  summary.saved_with.value_or(',')) == summary.records);
    return 0;
}
