#pragma once

#include "reading/other_apps/app_formats.hpp"
#include "reading/other_apps/export_kind.hpp"
#include "reading/other_apps/export_units.hpp"
#include "reading/other_apps/sheet_columns.hpp"
#include "reading/purchase_reading.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What reading an export found beside its purchases.
struct export_summary {
    // The file's lines, its header and titles counted.
    std::uint64_t lines = 0;
    // Rows that are no purchase (services, costs, other sections, a
    // vehicle's details), passed over unnamed.
    std::uint64_t rows_passed_over = 0;
    // The file's records (its rows, a quoted field's line ends inside
    // them), and of them the titles, headers and blank ones: every other is
    // a purchase, a row named skipped or one passed over.
    std::uint64_t records = 0;
    std::uint64_t records_not_rows = 0;
    // Whether the file says which units it keeps, and which: those of its
    // header, or of its first purchase where each row names them.
    bool units_stated = false;
    measure_units units;
    // Whether the file lists its newest purchase first: its purchases are
    // then to be taken last first.
    bool newest_first = false;
    // Columns the app always writes that the file's table lacks, by the
    // app's name for each, and whether the rows can be read without it
    // (what is taken instead is the column's role's: every fill full, no
    // cost, the file's name as the car).
    struct missing_column {
        std::string name;
        role what = role::vehicle;
        bool needed = false;
    };
    std::vector<missing_column> missing_columns;
    // Rows of purchases not read, as a column every purchase needs is
    // missing.
    std::uint64_t rows_unread = 0;
    // The order the app writes its dates in, where the year is last (as
    // its metadata or its server's language tell), and whether any date was
    // handed on as typed: the file's dates then decide their order, as a
    // record file's do.
    date_order dates = date_order::day_first;
    bool dates_as_typed = false;
    // Of a sheet of its owner's own: what its columns were read as, whether
    // it has a header row, and its fills whose fuel, or whose reading, the
    // owner did not know (in a sheet of trips, the trip).
    std::optional<sheet_layout> sheet;
    bool has_header = true;
    std::uint64_t fuel_unknown = 0;
    std::uint64_t reading_unknown = 0;
    std::uint64_t trips_unknown = 0;
    // Whether any of a sheet's dates has its year last, so that the order
    // of its day and month is read (none has in a sheet of ISO 8601 days).
    bool dates_year_last = false;
    // The separator the file was saved with, where a spreadsheet saved it
    // with another than the app's (';' and decimal commas, or tabs).
    std::optional<char> saved_with;
    // The line that told it, from which on the file is split so.
    std::uint64_t saved_with_from_line = 0;
};

// Reads an export of `kind` from `input` and hands each purchase to
// `visitor` in kilometres and litres, in the file's order, its date as ISO
// 8601 writes it or, where the app writes the year last, as typed,
// numbered by the file's own lines after `lines_before`; a
// row of the purchase table that cannot be read is handed on as skipped,
// and why. A purchase's car is the vehicle the file names, else
// `file_stem`. A file that states no units is read in `unstated_units`.
export_summary read_export(std::istream& input, export_kind kind, std::string_view file_stem,
                           const measure_units& unstated_units, purchase_visitor& visitor,
                           std::uint64_t lines_before);
