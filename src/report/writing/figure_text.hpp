#pragma once

#include <optional>
#include <string>

// A figure for people: rounded to `decimals` places ("." as the point,
// whatever the locale), in exponent notation from 1e15 up; "-" when the
// figure is undefined.
std::string rounded_figure(std::optional<double> value, int decimals);

// A figure in full for scripts and spreadsheets: the fewest digits that
// read back as exactly the same double; empty when undefined.
std::string full_figure(std::optional<double> value);
