#pragma once

#include <string>
#include <string_view>

// What to type instead of a number typed as people write numbers elsewhere:
// both the recorder, at the keyboard, and the report, on a line of the
// record file, give the same advice.

// Whether `text` is one or more groups of `separator` and three digits
// (",510", " 500 000"): digits grouped as people write thousands.
bool thousands_groups(std::string_view text, char separator);

// `text` without `separator`.
std::string without_separator(std::string_view text, char separator);

// Where a number stopped at a comma (`left_over` starts with it, after the
// `typed` number of `field`, both of number characters): a comma before
// groups of three digits groups them ("15,510" is 15510); another is a
// decimal comma, and the number is shown as it would have been read
// ("45.5" for "45,5"). Litres are often shown to three decimals, so there
// both readings are given. Empty where no comma is to blame; else it
// starts with "; ".
std::string comma_advice(const std::string& typed, const std::string& left_over, const char* field);
