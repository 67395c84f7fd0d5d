#pragma once

#include "reading/purchase_reading.hpp"
#include "reading/tables/column_choices.hpp"
#include "reading/tables/sheet_profile.hpp"
#include "reading/tables/table_kind.hpp"
#include "reading/tables/table_layout.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What reading a table found beside its purchases.
struct table_summary {
    // The file's lines, its header and titles counted.
    std::uint64_t lines = 0;
    // Rows that are no purchase (services, costs, other sections, a
    // vehicle's details, a sheet's rows without fuel), passed over unnamed.
    std::uint64_t rows_passed_over = 0;
    // The file's records (its rows, a quoted field's line ends inside
    // them), and of them the titles, headers and blank ones: every other is
    // a purchase, a row named skipped, one passed over or unread, or a fill
    // of unknown fuel.
    std::uint64_t records = 0;
    std::uint64_t records_not_rows = 0;
    // Whether the file says which units it keeps, and which: those of its
    // header, or of its first purchase where each row names them.
    bool units_stated = false;
    measure_units units;
    // Whether the file lists its newest purchase first, as the steps
    // between the dates of its first purchases tell.
    bool newest_first = false;
    // Columns an app always writes that the file's table lacks, by the
    // app's name for each, and whether the rows can be read without it
    // (what is taken instead is the column's role's: every fill full, no
    // cost, the file's name as the car).
    struct missing_column {
        std::string name;
        role what = role::car;
        bool needed = false;
    };
    std::vector<missing_column> missing_columns;
    // Rows of purchases not read: a column every purchase needs is
    // missing, or what the sheet's columns hold is not proved.
    std::uint64_t rows_unread = 0;
    // The order the file's dates are read in where the year is last (the
    // app's, its metadata's, or what a sheet's dates show), and whether any
    // was handed on as typed: the file's dates then decide their order, as
    // a record file's do.
    date_order dates = date_order::day_first;
    bool dates_as_typed = false;
    // The header of the column of its dates, as the file writes it; empty
    // where they are split over columns.
    std::string date_column;
    // Of a person's own sheet: how its columns were read and what proved
    // it, whether it has a header row, the lines of title above that, and
    // its fills whose fuel, reading or trip the owner did not know.
    std::optional<sheet_profile> sheet;
    bool has_header = true;
    std::uint64_t title_lines = 0;
    std::uint64_t fuel_unknown = 0;
    // Of those, the ones whose reading was not known either, which leave
    // the next stretch of their car out instead.
    std::uint64_t fuel_unknown_lost = 0;
    std::uint64_t reading_unknown = 0;
    std::uint64_t trips_unknown = 0;
    // Whether any of a sheet's dates has its year last, so that the order
    // of its day and month is read (none has in a sheet of ISO 8601 days).
    bool dates_year_last = false;
    // The separator the file is split at.
    char separator = ',';
    // Of a sheet of trips: its readings are its trips summed, from 0, or
    // from the reading --trips-from gives.
    bool trips_summed = false;
    bool trips_from_given = false;
    // Of a record file: whether its numbers take a decimal comma.
    bool decimal_commas = false;
};

// How a table is to be read: which app wrote it, or a person's sheet; the
// name of a car where it names none; the units of a file that states none
// (where --units gave them); and the columns --column sets.
struct table_setup {
    export_kind kind = export_kind::sheet;
    std::string_view file_stem;
    std::optional<measure_units> units_given;
    std::vector<column_choice> choices;
};

// Reads a table from `input` and hands each purchase to `visitor` in
// kilometres and litres, in the file's order, numbered by the file's own
// lines after `lines_before`; a row of purchases that cannot be read is
// handed on as skipped, and why. Its layout is fixed once, from the rows
// held to decide it, before any purchase is handed on.
table_summary read_table(std::istream& input, const table_setup& setup, purchase_visitor& visitor,
                         std::uint64_t lines_before);
