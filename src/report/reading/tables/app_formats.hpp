#pragma once

#include "record_format/calendar_date.hpp"
#include "reading/tables/table_kind.hpp"
#include "reading/tables/table_layout.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// What is known of each app's export (see docs/other-apps.md), as facts the
// one reader of exports reads them by: how the app's header says it is
// that app, its separator and decimal mark, the order of its dates, the
// sections of its file, the columns of its table of purchases by name or by
// place, where it states its units, and how it marks a row's kind.

// The parts of a file: the table of purchases, a part read for what it
// tells of the others, or one passed over.
enum class section { purchases, metadata, vehicle, other };

// How a section's title line looks.
enum class title_form {
    // The file is one table.
    none,
    // A line of one field without a digit: "Fill-Up Records".
    plain,
    // A line of one field that starts with "##": "## Log".
    hashes,
    // A line of one field that ends in "RECORDS": "FUEL RECORDS".
    records,
};

// A section's title, and the part of the file it opens. A title that ends
// in '*' names every title that starts so.
struct section_title {
    std::string_view title;
    section part;
};

// A column of the table of purchases, known by its name in any capitals;
// a name that ends in '*' names every header that starts so. The first
// column of a role the header names is taken.
struct column_name {
    role what;
    std::string_view name;
};

// Where an app's header states the units of its distances and fuel. Where
// a table has columns of units, each row states its own; where an app's
// file has a vehicle section, that states them too; where nothing does,
// they are taken as --units says, else km and litres.
enum class units_stated {
    nowhere,
    // In the header's words: "miles", "gallons", "km", "litres".
    header_words,
    // In the header, in parentheses: "Odo (mi)", "Fuel (litres)".
    header_parentheses,
};

struct app_format {
    export_kind kind = export_kind::record_file;
    std::string_view app;
    // The header's names that tell the app: any one of these lists, each
    // name of it in the header.
    std::vector<std::vector<std::string_view>> signatures;
    char separator = ',';
    char decimal_mark = '.';
    date_order dates = date_order::day_first;
    title_form titles = title_form::none;
    std::vector<section_title> sections;
    // The part a file starts in, before any title: the table of purchases
    // where the file may be that table alone.
    section first_part = section::purchases;
    // The columns by their names in the header, or where `by_place`, by
    // their place in it (a header in its user's language).
    std::vector<column_name> columns;
    bool by_place = false;
    std::vector<std::pair<role, int>> places;
    units_stated units = units_stated::nowhere;
    row_kinds kinds = row_kinds::none;
    // A vehicle each row names by a number, read as "FILE (vehicle N)".
    bool numbered_vehicles = false;
    // The first line declares the separator and the decimal mark:
    // ROAD TRIP CSV ",."
    bool declares_marks_first = false;
    // The server's language shows in its dates: 6.10.2026 with a decimal
    // comma, or 10/6/2026 month first.
    bool language_from_dates = false;
};

// The facts of each app, in the order their signatures are tried.
const std::vector<app_format>& app_formats();
const app_format& format_of(export_kind kind);

// The separator and decimal mark a first line declares, in quotes after
// its title (ROAD TRIP CSV ",."): a comma, semicolon, tab or bar, and a
// point or a comma; nothing where it declares no such pair.
struct declared_marks {
    char separator = ',';
    char decimal_mark = '.';
};
std::optional<declared_marks> marks_declared(std::string_view first_line);

// Whether a header's name is `name`, in any capitals; a name that ends in
// '*' names every header that starts so.
bool names_column(std::string_view name, std::string_view header);

// The unit a header names in parentheses: "Odo (mi)", "Fuel (us gallons)".
std::string_view unit_in_parentheses(std::string_view header);
