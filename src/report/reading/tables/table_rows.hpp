#pragma once

#include "reading/tables/table_layout.hpp"
#include "record_format/record_line.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a row of a table is, by the row and the table's layout alone.
struct row_reading {
    enum class outcome {
        purchase,
        // No purchase: a service, a note, another kind of record, the
        // sheet's own sums.
        passed_over,
        // Named with `reason`, and no purchase was lost with it (a row its
        // owner marked invalid).
        skipped,
        // Named with `reason`: a purchase of `car` that cannot be read, so
        // the fuel of the car's next stretch is not all known.
        lost,
        // A purchase whose fuel its owner did not know ("unk", "?"), handed
        // on as one after a missed fill.
        fuel_unknown,
        // One whose reading was not known either: as `lost`, unnamed.
        fuel_and_reading_unknown,
    };
    outcome what = outcome::purchase;
    std::string reason;
    // The purchase, its words views into `date` and `car`; its reading
    // in kilometres, fuel in litres (or kilograms).
    stored_purchase purchase;
    std::string date;
    std::string car;
};

// Reads one row of the table whose layout is `layout` into `reading`; a
// purchase's car is the vehicle the row or the file names, else
// `file_stem`. Its date is ISO 8601's day where it starts as one, three
// columns of day, month and year as ISO 8601 writes them, or else as typed
// (its order told once all are read).
void read_row(const std::vector<std::string_view>& fields, const table_layout& layout, std::string_view file_stem,
              row_reading& reading);

// The units a row's purchase is in: the table's, or those its own columns
// name ("mi", "gal (UK)"), or its second tank's.
measure_units units_of_row(const std::vector<std::string_view>& fields, const table_layout& layout);

// A cell the owner left unknown: blank, "unk", "?", "-", "n/a".
bool unknown_cell(std::string_view cell);

// What a cell of a column of marks says: of the column of full fills,
// whether it says full ("Y", "yes", "x", "1", "Full"; nothing for a text
// that says neither); of the column of partial or missed fills, whether it
// says so ("1", "yes", "x", "Partial").
std::optional<bool> says_full(std::string_view cell);
bool says_marked(std::string_view cell);
