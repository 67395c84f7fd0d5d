#pragma once

#include "record_format/calendar_date.hpp"
#include "record_format/exact_decimal.hpp"

#include <optional>
#include <string>
#include <string_view>

// The values of an export's fields as the apps write them.

// A number as an app writes money, readings and quantities: a currency
// sign or code before or after it ("$3.259", "72,17 EUR"), thousands
// separated by the other mark, a space or an apostrophe ("10,000",
// "1.234,56"), and `decimal_mark` the file's decimal mark. A lone other
// mark that groups no thousands ("41,26" in a file of points) is the
// decimal mark the person typed. False when it is no number.
bool read_cell_number(std::string_view text, char decimal_mark, double& value, exact_decimal& exact);

// Which decimal mark a number as a spreadsheet shows it proves: a point
// or a comma that groups no thousands ("41.26", "41,26", "1.234,56"), or
// none where it could be either or is no number ("1,774", "12", "x").
enum class decimal_evidence { none, point, comma };
decimal_evidence decimal_mark_shown(std::string_view text);

// The day of a date with its time ("2024-01-03T08:00", "03/01/2024 8:00"):
// the text up to the space or the T after its digits; a text of no digits
// before it (a word such as "Total") whole.
std::string_view day_part(std::string_view text);

// The day of a date and time ("2024-12-23 17:15", "3/14/14", "14.03.2024",
// "2023-2-3 18:39"): its first word, read in `order` where the year is
// last, a date with its month in words, or one as ISO 8601 writes it
// behind a letter ("T2021-03-04"). Nothing when it is no day of the
// calendar.
std::optional<calendar_date> read_cell_date(std::string_view text, date_order order);

// A date with its month in words, as spreadsheets show them: "03-Jan-2024",
// "3 Jan 24", "Jan 3, 2024", "Wednesday, January 3, 2024", "3. März 2024",
// "Sat 26th Dec 2020",
// in English, German, French, Italian, Spanish or Portuguese, each month
// told by its first three letters (four for juin and juillet); the year of
// four digits or of two (00 to 68 are 2000 to 2068). Nothing when it is no
// such date or no day of the calendar.
std::optional<calendar_date> month_name_date(std::string_view text);

// A date as it is handed on: its day as typed (day_part), or where its
// month is in words, the day as ISO 8601 writes it; behind a letter, the
// day without it.
std::string typed_day(std::string_view text);

// How a declared date format ("M/d/yyyy", "dd.MM.yyyy") orders a date whose
// year is last.
date_order order_of_format(std::string_view format);

// A yes-or-no field: "1", "true", "yes" and the word for yes in the
// languages the apps are kept in, or "0", "false", "no", an empty field
// and the like. Nothing when it is neither.
std::optional<bool> read_flag(std::string_view text);

// A cell that says how full a fill was, in words: true for a full fill
// ("Full", "voll", "plein"), false for a partial one ("Partial", "Teil",
// "top-up", "not full"); nothing for any other text.
std::optional<bool> fill_word(std::string_view cell);
