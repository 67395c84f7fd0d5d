#pragma once

#include "reading/other_apps/export_reading.hpp"
#include "reading/other_apps/sheet_columns.hpp"

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

// Reads a fuel log kept in a spreadsheet of its owner's own design, saved
// as comma-, semicolon- or tab-separated text, from `input`: its columns
// found from its header and first rows (sheet_columns), or as `choices`
// (--column) say; a file without a header is read by the choices alone.
// Hands each purchase to `visitor` as an export's are: in kilometres and
// litres, numbered by the file's own lines after `lines_before`, its car
// the one its column names, else `file_stem`. A row without fuel (a
// service, a note, the sheet's own sums) is passed over and counted; a
// fill whose fuel the owner did not know (blank, "unk", "?") leaves the
// next stretch of its car out of consumption, and one whose reading the
// owner did not know joins its fuel to the next purchase with a reading.
export_summary read_sheet(std::istream& input, std::string_view file_stem, const std::vector<column_choice>& choices,
                          purchase_visitor& visitor, std::uint64_t lines_before);
