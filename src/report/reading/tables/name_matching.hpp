#pragma once

#include <string_view>

// Names and words compared as the apps and spreadsheets write them.

// The text without spaces and tabs around it.
std::string_view trimmed(std::string_view text);

// Whether two names are the same but for letter case (ASCII).
bool same_name(std::string_view one, std::string_view other);
// Whether `name` starts with `start`, but for letter case.
bool starts_with_name(std::string_view name, std::string_view start);
