#include "reading/tables/sheet_header.hpp"

#include "reading/tables/cell_values.hpp"
#include "reading/tables/header_words.hpp"
#include "reading/tables/name_matching.hpp"

#include <algorithm>

bool looks_like_values(const std::vector<std::string_view>& fields)
{
    std::size_t values = 0;
    std::size_t filled = 0;
    for (const std::string_view field : fields) {
        if (trimmed(field).empty()) {
            continue;
        }
        ++filled;
        double value = 0;
        exact_decimal exact;
        values += read_cell_number(field, '.', value, exact) || read_cell_date(field, date_order::day_first) ||
                          read_cell_date(field, date_order::month_first)
                      ? 1U
                      : 0U;
    }
    return filled > 0 && values * 2 > filled;
}

std::size_t roles_named(const std::vector<std::string_view>& fields)
{
    return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(), [](std::string_view field) {
        return words_of_header(field).names_a_role();
    }));
}

sheet_start sheet_start_of(const held_rows& records, const std::vector<column_choice>& choices)
{
    sheet_start start;
    std::vector<std::string_view> fields;
    // The records before the first row of values: a header, and titles
    // above it; the header is the one whose words name most roles.
    std::size_t candidates = 0;
    std::size_t best = 0;
    std::size_t most_named = 0;
    for (; candidates < std::min(records.size(), records_before_rows); ++candidates) {
        records.fields(candidates, fields);
        if (looks_like_values(fields)) {
            break;
        }
        const std::size_t named = roles_named(fields);
        if (named > most_named) {
            most_named = named;
            best = candidates;
        }
    }
    if (candidates == 0) {
        return start;  // no header: read by --column, or by the columns' values
    }
    if (most_named == 0) {
        // No word is known: the first record of several fields names the
        // columns, unless --column reads the file without one.
        best = candidates;
        for (std::size_t record = 0; record < candidates; ++record) {
            records.fields(record, fields);
            if (std::count_if(fields.begin(), fields.end(), [](std::string_view field) { return !trimmed(field).empty(); }) >= 2) {
                best = record;
                break;
            }
        }
        if (best == candidates) {
            if (!choices.empty()) {
                return start;
            }
            best = candidates - 1;
        }
    }
    start.titles = best;
    start.has_header = true;
    start.first_row = best + 1;
    return start;
}
