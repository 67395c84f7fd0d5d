#include "writing/line_thinning.hpp"
#include "writing/thinned_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<chart_point> kept_of(const std::vector<chart_point>& points)
{
    thinned_line line;
    for (const chart_point& point : points) {
        line.add(point);
    }
    return line.points();
}

// Ten years of a purchase a day, the figures wandering.
std::vector<chart_point> long_line()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> figure(4, 12);
    std::vector<chart_point> points;
    for (std::uint64_t line = 1; line <= 3650; ++line) {
        for (int same_day = 0; same_day < 3; ++same_day) {
            points.push_back({19000.0 + static_cast<double>(line), figure(random),
                              3 * line + static_cast<std::uint64_t>(same_day)});
        }
    }
    return points;
}

bool in_day_order(const std::vector<chart_point>& points)
{
    return std::is_sorted(points.begin(), points.end(), earlier);
}

}  // namespace

TEST(thinned_line, keeps_a_short_line_whole_in_the_order_of_its_days)
{
    const std::vector<chart_point> points{{20005, 7.5, 1}, {20001, 6.1, 2}, {20001, 6.9, 3}, {20010, 8.0, 4}};
    const std::vector<chart_point> kept = kept_of(points);
    ASSERT_EQ(kept.size(), points.size());
    EXPECT_TRUE(in_day_order(kept));
    EXPECT_EQ(kept.front().line, 2U);
    EXPECT_EQ(kept.back().line, 4U);
}

// A long line keeps each column's lowest and highest whatever order its
// points come in: the columns may be finer where the days came in order,
// but at any coarser width (a chart's pixel) the line is the same as all
// its points would draw.
TEST(thinned_line, keeps_the_extremes_of_every_column_in_any_order)
{
    std::vector<chart_point> points = long_line();
    const auto lines_at_16_days = [](std::vector<chart_point> kept) {
        keep_extremes_per_column(kept, 16);
        std::vector<std::uint64_t> lines;
        lines.reserve(kept.size());
        for (const chart_point& point : kept) {
            lines.push_back(point.line);
        }
        return lines;
    };
    const std::vector<std::uint64_t> all = lines_at_16_days(points);
    const std::vector<chart_point> in_order = kept_of(points);
    std::shuffle(points.begin(), points.end(), std::mt19937(11));
    const std::vector<chart_point> shuffled = kept_of(points);
    for (const std::vector<chart_point>* kept : {&in_order, &shuffled}) {
        EXPECT_LE(kept->size(), thinned_line::most_points);
        EXPECT_GT(kept->size(), 2 * 3650U / 8) << "thinned to columns wider than 8 days";
        EXPECT_TRUE(in_day_order(*kept));
        EXPECT_EQ(lines_at_16_days(*kept), all);
    }
}

// A day typed centuries off widens the columns instead of adding a
// column for every day between.
TEST(thinned_line, stays_small_for_a_day_far_away)
{
    std::vector<chart_point> points = long_line();
    points.push_back({2900000, 7.0, 99999});
    points.push_back({-700000, 7.0, 99998});
    const std::vector<chart_point> kept = kept_of(points);
    EXPECT_LE(kept.size(), thinned_line::most_points);
    EXPECT_EQ(kept.front().line, 99998U);
    EXPECT_EQ(kept.back().line, 99999U);
}
