#pragma once

#include "reading/measure_units.hpp"
#include "reading/tables/table_layout.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A role set on the command line, --column ROLE=COLUMN: the column by its
// header's name (in any capitals, spaces around it ignored) or its number
// from 1; none to leave the role out.
struct column_choice {
    role what = role::date;
    std::optional<distance_unit> distance;
    std::optional<volume_unit> volume;
    std::string column;
    // As written, for a message.
    std::string written;
};

// A choice as written ("odometer-mi=Mileage", "litres=3", "full="); none
// where the role is not one of date, car, odometer-km, odometer-mi,
// trip-km, trip-mi, litres, us-gallons, uk-gallons, kg, total-cost,
// unit-price, full, partial, missed.
std::optional<column_choice> column_choice_named(std::string_view text);

// The column a choice names in `header`: by its name, in any capitals, or
// by its number from 1; -1 where it names none.
int column_named(const std::vector<std::string>& header, std::string_view name);

// Of `choices`, the first that names no column of a sheet whose header is
// `header` (empty for none) and whose widest row or header has `columns`,
// by a name the header lacks or a number past them: the message that it is
// refused with, so no role is left out unseen; none where all name one.
std::optional<std::string> choice_naming_no_column(const std::vector<column_choice>& choices,
                                                   const std::vector<std::string>& header, std::size_t columns);

// A column's name as a message writes it, the inverse of column_named: its
// header, or "column N" where it has none.
std::string column_title(const std::vector<std::string>& header, int column);
