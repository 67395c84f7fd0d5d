#pragma once

#include "reading/tables/column_choices.hpp"
#include "reading/tables/held_rows.hpp"
#include "reading/tables/table_layout.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The layout of a person's own sheet, proved by what its columns hold. The
// header's words propose roles; the values decide among them: a total is
// the fuel times the price per unit, a trip is the odometer's step, an
// owner's own figure is fuel over distance in some pair of units (and so
// proves them), a date column holds dates and a car column words, a column
// filled on few rows does not win over one filled on most. Where words and
// values disagree, the values win, and a proof says so. Where two layouts
// would give different figures and the values prove neither, or a role
// every purchase needs has no column, no row is read.
struct sheet_profile {
    table_layout layout;
    // What the values proved, each a phrase of the line that says how the
    // sheet is read: "Total = Liters × Price/l on 47 of 48 rows".
    std::vector<std::string> proofs;
    // Why no row can be read, and what settles it (--column, --units), as
    // the end of a sentence that begins with the file's name.
    std::string refusal;

    bool refused() const { return !refusal.empty(); }
};

// The layout of the sheet whose header is `header` (empty for a file
// without one) and whose rows are those held from `first_row` on, numbers
// read with `file_mark` where their column shows none; with the `choices`
// made on the command line, which hold over all, and the units --units
// gives, which hold where the sheet proves none.
sheet_profile profile_sheet(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                            char file_mark, const std::vector<column_choice>& choices,
                            const std::optional<measure_units>& units_given);
