#include "line_thinning.hpp"

#include <algorithm>
#include <cmath>

std::vector<chart_point> extremes_per_column(const std::vector<chart_point>& points, double column_width)
{
    std::vector<chart_point> kept;
    std::size_t start = 0;
    while (start < points.size()) {
        const double column = std::floor(points[start].day / column_width);
        std::size_t end = start;
        std::size_t lowest = start;
        std::size_t highest = start;
        while (end < points.size() && std::floor(points[end].day / column_width) == column) {
            lowest = points[end].economy < points[lowest].economy ? end : lowest;
            highest = points[end].economy > points[highest].economy ? end : highest;
            ++end;
        }
        kept.push_back(points[std::min(lowest, highest)]);
        if (lowest != highest) {
            kept.push_back(points[std::max(lowest, highest)]);
        }
        start = end;
    }
    return kept;
}
