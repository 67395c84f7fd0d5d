#pragma once

#include "figures/purchase_figures.hpp"
#include "record_format/calendar_date.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// A lasting change in a car type's consumption, the season taken out: the
// first day after it and the car's typical litres per 100 km on each side.
struct consumption_change {
    calendar_date from;
    double before_litres_per_100km = 0;
    double after_litres_per_100km = 0;
};

// How much more fuel per distance a car type burns in its worst two months
// than in its best two; each pair named by its first month (1 to 12).
struct seasonal_swing {
    int worst_month = 0;
    int best_month = 0;
    double share = 0;  // 0.11 for 11 % more
};

// What a car type's figures over two years or more show; of a car type
// with figures, how many months they span.
struct car_changes {
    std::size_t car_index = 0;
    std::vector<consumption_change> changes;  // in order of time, at most three
    std::optional<seasonal_swing> season;     // only where it is 5 % or more
    int months_of_figures = 0;
};

// The lasting changes in each car type's consumption, gathered from the
// stretches the report trusts (slips kept out or mended, fills not to full
// joined). Memory grows with the months and car types of the log, not with
// its purchases: each car type keeps the fuel and distance of each month.
//
// How a change is found: the yearly cycle is fitted to the monthly figures
// (a sine and cosine of the time of year, by least squares that give an
// outlying month less weight) and taken out; then Pettitt's rank test finds
// the month where the figures before differ most from those after, and a
// change is accepted where it is unlikely by chance (p < 0.001), moves the
// figure by 5 % or more, and has two months and eight stretches on each
// side. Each side is searched again, for at most three changes a car type.
// Then each change is dated by the purchases around it: of the few days
// of the months about it, where the figures before and after sit closest
// to the levels on either side; the levels are those of the purchases on
// each side of that day. A season is told only where each of the months it
// compares holds figures of two years or more.
class consumption_changes {
public:
    static constexpr int months_needed = 24;
    static constexpr double smallest_change = 0.05;
    static constexpr double smallest_swing = 0.05;
    static constexpr double largest_p_value = 0.001;
    static constexpr std::size_t most_changes = 3;
    static constexpr int months_on_each_side = 2;
    static constexpr std::uint32_t stretches_on_each_side = 8;

    // A few days of a month: where in the month a change falls. A log
    // filled every few weeks has a stretch or two in each; a denser one
    // is summed by four days.
    struct days_sums {
        double litres = 0;
        double km = 0;
        int first_day = 0;  // the earliest purchase's day; 0 for none
    };
    static constexpr std::size_t days_in_a_month_part = 4;
    static constexpr std::size_t month_parts = 8;
    struct month_sums {
        double litres = 0;
        double km = 0;
        std::uint32_t stretches = 0;
        calendar_date first;  // the earliest purchase of the month
        std::array<days_sums, month_parts> parts;
    };
    // A purchase counted, dated, with its figures.
    void add(const calendar_date& date, const purchase_figures& figures);
    // What the figures of each car type with figures show, by car index;
    // none found of one whose figures cover less than two years.
    std::vector<car_changes> find() const;

private:
    // A car type's months by their number (year * 12 + month - 1): a slot
    // each over a window of up to a century from its first, found at once
    // whatever order the lines' dates come in; a month beyond it (a date
    // typed with a wrong century) kept apart.
    struct car_months {
        static constexpr std::int32_t widest_window = 1200;
        std::int32_t first_number = 0;
        std::vector<month_sums> window;
        std::map<std::int32_t, month_sums> far;
        month_sums& operator[](std::int32_t number);
        // The months with a stretch, in order.
        std::vector<std::pair<std::int32_t, const month_sums*>> in_order() const;
    };
    std::vector<car_months> cars_;
};
