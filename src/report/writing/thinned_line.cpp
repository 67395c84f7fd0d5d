/*
 * Gathers points in two states, told apart by whether columns_ is empty. At first add stores every
 * point; once there are too many, into_columns chooses a width and replays them through place,
 * which takes each later point directly. place adds columns at either end or, when the span is too
 * wide, has join_neighbours halve their number. points and lines read the result in either state.
 */
#include "writing/thinned_line.hpp"

#include <algorithm>
#include <cmath>

bool earlier(const chart_point& one, const chart_point& other)
{
    return one.day < other.day || (one.day == other.day && one.line < other.line);
}

void thinned_line::add(const chart_point& point)
{
    ++added_;
    if (columns_.empty()) {
        points_.push_back(point);
        // The point that crosses the limit is already stored, so into_columns replays it with the
        // others and it must not be placed again.
        if (points_.size() > most_points) {
            into_columns();
        }
        return;
    }
    place(point);
}

void thinned_line::into_columns()
{
    // A span under a day counts as one, which keeps the logarithm finite when all points share a
    // day. A span of 3,000 days gives 3000 / 512 = 5.86, rounded up to a width of 8.
    const auto [first, last] = std::minmax_element(points_.begin(), points_.end(), earlier);
    // A power of two days, so the columns of a width nest in the next.
    width_ = std::exp2(std::ceil(std::log2(std::max(last->day - first->day, 1.0) / most_columns)));
    first_column_ = std::floor(first->day / width_);
    // place measures and grows from the columns present, so one empty column has to stand at
    // first_column_ before the first call.
    columns_.resize(1);
    for (const chart_point& point : points_) {
        place(point);
    }
    points_.clear();
    points_.shrink_to_fit();
}

void thinned_line::place(const chart_point& point)
{
    // Joined first when the point lies far out, so the columns never
    // outgrow their number, even for a day centuries away.
    double number = std::floor(point.day / width_);
    // How many columns it would take to hold both those present and the new point's.
    const auto span = [&] {
        const double last = first_column_ + static_cast<double>(columns_.size()) - 1;
        return std::max(last, number) - std::min(first_column_, number) + 1;
    };
    // Each join doubles the width, so the point's column number has to be worked out again before
    // the span is.
    while (span() > static_cast<double>(2 * most_columns)) {
        join_neighbours();
        number = std::floor(point.day / width_);
    }
    if (number < first_column_) {
        // Inserted at the front, so that columns_[0] stays the column numbered first_column_: from
        // 10 down to 7 takes three new ones.
        columns_.insert(columns_.begin(), static_cast<std::size_t>(first_column_ - number), column{});
        first_column_ = number;
    } else if (number >= first_column_ + static_cast<double>(columns_.size())) {
        columns_.resize(static_cast<std::size_t>(number - first_column_) + 1);
    }
    const auto day = static_cast<std::int32_t>(point.day);
    // A single point is a column whose lowest and highest are the same, so take serves both points
    // and whole columns.
    columns_[static_cast<std::size_t>(number - first_column_)].take(
        {point.economy, point.economy, point.line, point.line, day, day});
}

void thinned_line::column::take(const column& other)
{
    // An unused column holds zeros that are no figures; comparing with them would keep a lowest of
    // 0 that no point had.
    if (!used()) {
        *this = other;
        return;
    }
    // A tie keeps the earlier point, as a line read in order would.
    const auto before = [](std::int32_t day, std::uint64_t line, std::int32_t other_day, std::uint64_t other_line) {
        return day < other_day || (day == other_day && line < other_line);
    };
    if (other.lowest < lowest ||
        (other.lowest == lowest && before(other.lowest_day, other.lowest_line, lowest_day, lowest_line))) {
        lowest = other.lowest;
        lowest_line = other.lowest_line;
        lowest_day = other.lowest_day;
    }
    if (other.highest > highest ||
        (other.highest == highest && before(other.highest_day, other.highest_line, highest_day, highest_line))) {
        highest = other.highest;
        highest_line = other.highest_line;
        highest_day = other.highest_day;
    }
}

void thinned_line::join_neighbours()
{
    // Rounded down, not towards zero, so days before day 0 pair up too: -4 and -3 go to -2, -2 and
    // -1 to -1. This is the number place would find at the doubled width.
    const double first = std::floor(first_column_ / 2);
    const double last = std::floor((first_column_ + static_cast<double>(columns_.size()) - 1) / 2);
    std::vector<column> joined(static_cast<std::size_t>(last - first) + 1);
    for (std::size_t index = 0; index < columns_.size(); ++index) {
        if (columns_[index].used()) {
            const double number = std::floor((first_column_ + static_cast<double>(index)) / 2);
            joined[static_cast<std::size_t>(number - first)].take(columns_[index]);
        }
    }
    columns_ = std::move(joined);
    first_column_ = first;
    width_ *= 2;
}

std::vector<chart_point> thinned_line::points() const
{
    if (columns_.empty()) {
        std::vector<chart_point> all = points_;
        std::sort(all.begin(), all.end(), earlier);
        return all;
    }
    std::vector<chart_point> kept;
    // Columns lie in the order of their days and do not overlap, so ordering the two points within
    // each is enough, without a sort.
    for (const column& each : columns_) {
        if (!each.used()) {
            continue;
        }
        const chart_point lowest{static_cast<double>(each.lowest_day), each.lowest, each.lowest_line};
        const chart_point highest{static_cast<double>(each.highest_day), each.highest, each.highest_line};
        const bool in_order = earlier(lowest, highest);
        kept.push_back(in_order ? lowest : highest);
        // Line numbers tell points apart: one that is both lowest and highest is given once.
        if (each.lowest_line != each.highest_line) {
            kept.push_back(in_order ? highest : lowest);
        }
    }
    return kept;
}

std::vector<std::uint64_t> thinned_line::lines() const
{
    std::vector<std::uint64_t> kept;
    for (const chart_point& point : points()) {
        kept.push_back(point.line);
    }
    // points goes by day, which differs from line order where a file's days are out of order.
    std::sort(kept.begin(), kept.end());
    return kept;
}
