/*
 * Cuts each run of neighbouring points in one column to its lowest and highest economy, writing
 * the survivors to the front in a single pass and shortening the vector at the end.
 */
#include "writing/line_thinning.hpp"

#include <cmath>

void keep_extremes_per_column(std::vector<chart_point>& points, double column_width)
{
    // What is kept never lies after what is read, so the points are
    // compacted where they are.
    std::size_t kept = 0;
    std::size_t start = 0;
    while (start < points.size()) {
        const double column = std::floor(points[start].day / column_width);
        std::size_t end = start;
        std::size_t lowest = start;
        std::size_t highest = start;
        while (end < points.size() && std::floor(points[end].day / column_width) == column) {
            // Strict comparisons keep the first of equal points: economies 7, 5, 9, 6 leave 5 and
            // 9, and a flat 6, 6 leaves one.
            lowest = points[end].economy < points[lowest].economy ? end : lowest;
            highest = points[end].economy > points[highest].economy ? end : highest;
            ++end;
        }
        const chart_point first = points[lowest < highest ? lowest : highest];
        const chart_point second = points[lowest < highest ? highest : lowest];
        points[kept++] = first;
        if (lowest != highest) {
            points[kept++] = second;
        }
        start = end;
    }
    points.resize(kept);
}
