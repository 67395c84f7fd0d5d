#pragma once

#include "reading/tables/column_choices.hpp"
#include "reading/tables/held_rows.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

// Where a person's sheet starts among its first records: a few lines of
// title (a name, a car, a year), then the header that names its columns,
// then its rows. A sheet read by --column alone may have no header.
struct sheet_start {
    std::size_t titles = 0;
    bool has_header = false;
    // The first record that is a row: after the titles and the header.
    std::size_t first_row = 0;
};

// The records a header is looked for among.
constexpr std::size_t records_before_rows = 10;

sheet_start sheet_start_of(const held_rows& records, const std::vector<column_choice>& choices);

// Whether most of a record's cells are numbers or dates: a row of
// purchases, not a header.
bool looks_like_values(const std::vector<std::string_view>& fields);

// How many of a header's fields name a role of a purchase by their words.
std::size_t roles_named(const std::vector<std::string_view>& fields);
