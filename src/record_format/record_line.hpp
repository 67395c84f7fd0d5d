#pragma once

#include "purchase_entry.hpp"

#include <string>
#include <string_view>
#include <vector>

// The record line: the five fields of a purchase joined by tabs, the three
// numbers in the number text form, ending in the platform's text line end.
// The recorder writes it, the report reads it; both sides live here.

// The line end the recorder writes: carriage return and line feed on
// Windows, line feed elsewhere. The report reads either.
extern const std::string_view record_line_end;

// The record line in pieces, ready for one gathering write: `prefix` (a line
// end the file lacks, or nothing), the date, a tab, the car type, and the
// numbers with their tabs and the line end, composed into `numbers`. The
// words are not copied, so a long one costs no second copy.
std::vector<std::string_view> record_line_pieces(std::string_view prefix, const purchase_entry& entry,
                                                 std::string& numbers);

// The whole record line as one text.
std::string record_line(const purchase_entry& entry);

// One stored line as read back: the words point into the line.
struct stored_purchase {
    std::string_view date;
    std::string_view car_type;
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;
};

// Reads one line of the record file, without its line feed (a carriage
// return before it is dropped here). Returns an empty text when the line
// holds five tab-separated fields whose last three are complete numbers,
// filling `purchase`; otherwise why it does not, in a few words.
std::string read_record_line(std::string_view line, stored_purchase& purchase);
