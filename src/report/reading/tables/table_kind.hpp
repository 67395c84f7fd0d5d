#pragma once

#include "reading/csv_tokenizer.hpp"

#include <string_view>

// The kinds of file the report reads: its own record file, and the exports
// of the fuel apps people keep their history in (see docs/other-apps.md).
enum class export_kind {
    record_file,
    fuelly_web,
    fuelly_app,
    acar,
    fuelio,
    spritmonitor,
    lubelogger,
    drivvo,
    simply_auto,
    road_trip,
    // A fuel log in a spreadsheet of its owner's own design, read by its
    // header.
    sheet,
};

// Which kind of file starts with `head` (its first bytes, a UTF-8
// byte-order mark dropped), told by its content alone: a header's column
// names or a section's title; a header of a date, fuel and readings or
// distances that is no app's is a sheet. A file of no known kind is a
// record file.
export_kind recognise_export(std::string_view head);

// The separator a sheet is split at, by the separators its first line of
// any holds: the most of them, tabs before semicolons before commas.
char sheet_separator(const separator_counts& counts);

// The app's name, as a message names the file's kind.
std::string_view app_name(export_kind kind);
