#pragma once

#include "writing/svg_chart.hpp"

#include <cstdint>
#include <vector>

// A line's points gathered while the file is read, in memory that does not
// grow with the file: past `most_points` the days are cut into columns of
// a power of two days, 512 to 1,024 over the line's span (about a pixel of
// a chart), and each column keeps its lowest and its highest point; when
// the span outgrows them, each column is joined with its neighbour. A line
// drawn through them looks the same at a chart's width, whatever order the
// days come in, and each point costs a division and two comparisons.
class thinned_line {
public:
    // Days are whole, lines counted from 1.
    void add(const chart_point& point);
    // The points kept, in the order of their days (by line within a day).
    std::vector<chart_point> points() const;
    // The lines of the points kept, in order.
    std::vector<std::uint64_t> lines() const;
    // How many points were added.
    std::uint64_t added() const { return added_; }

    static constexpr std::size_t most_points = 4096;

private:
    static constexpr std::size_t most_columns = 512;
    // A column's lowest and highest point, in 40 bytes: so a line's columns
    // stay in the cache while a log's points come in any order.
    struct column {
        double lowest = 0;
        double highest = 0;
        std::uint64_t lowest_line = 0;
        std::uint64_t highest_line = 0;
        std::int32_t lowest_day = 0;
        std::int32_t highest_day = 0;
        bool used() const { return lowest_line != 0; }
        void take(const column& other);
    };
    void into_columns();
    void place(const chart_point& point);
    void join_neighbours();

    // Until the first cut, every point.
    std::vector<chart_point> points_;
    std::vector<column> columns_;
    double width_ = 0;
    // The column number of columns_[0].
    double first_column_ = 0;
    std::uint64_t added_ = 0;
};

// By day, and by line within a day: points of a line never tie, so the
// order is the same with every sort.
bool earlier(const chart_point& one, const chart_point& other);
