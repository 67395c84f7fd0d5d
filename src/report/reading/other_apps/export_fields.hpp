#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits one row of an export at `separator` into `fields`, each without
// the spaces around it and without its quotes ("a, b" quoted holds a
// comma; "" in quotes is one quote). A field is a view into the row, or
// into `unquoted` where a doubled quote had to be taken out; both must
// outlive the fields. At most `most_fields` are split off, the rest of the
// row only looked at for quotes. Reuses the vectors' memory from row to
// row. Returns false when a quote is left open at the row's end: a line
// end inside a quoted field ended the line, and the row goes on.
bool split_fields(std::string_view row, char separator, std::vector<std::string_view>& fields,
                  std::string& unquoted, std::size_t most_fields = static_cast<std::size_t>(-1));

// The field without spaces around it.
std::string_view trimmed(std::string_view text);

// Whether two names are the same but for letter case (ASCII).
bool same_name(std::string_view one, std::string_view other);
// Whether `name` starts with `start`, but for letter case.
bool starts_with_name(std::string_view name, std::string_view start);
