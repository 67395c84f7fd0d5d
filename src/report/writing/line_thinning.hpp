#pragma once

#include "writing/svg_chart.hpp"

#include <vector>

// Keeps, of the points that fall in each column `column_width` days
// wide, the lowest and the highest, in their order: a line drawn through
// them looks the same at that width, with far fewer points. Points are
// grouped while they stay in one column, so for points in the order of
// their days each column keeps at most two. Works in place.
void keep_extremes_per_column(std::vector<chart_point>& points, double column_width);
