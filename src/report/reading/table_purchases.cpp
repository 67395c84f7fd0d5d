// The purchases of a table once it is read: in the order of their dates
// where its rows are in none, the fuel after each lost row marked, and
// readings made of its trips, all in the order of time.
#include "reading/purchase_log.hpp"
#include "slip_rules/letter_case.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

void purchase_log::put_in_date_order(file_read& file, std::vector<std::int32_t>& days)
{
    if (std::is_sorted(days.begin(), days.end()) || std::is_sorted(days.rbegin(), days.rend())) {
        return;
    }
    // A table in no order is taken in the order of its dates.
    std::vector<std::size_t> order(days.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&days](std::size_t one, std::size_t other) { return days[one] < days[other]; });
    std::vector<held_purchase> sorted;
    sorted.reserve(order.size());
    std::vector<std::int32_t> sorted_days;
    sorted_days.reserve(order.size());
    for (const std::size_t index : order) {
        sorted.push_back(held(file.first + index));
        sorted_days.push_back(days[index]);
    }
    for (std::size_t index = file.first; index < file.end; ++index) {
        purchases_[index] = sorted[index - file.first];
    }
    days = std::move(sorted_days);
    file.newest_first = false;
}

void purchase_log::mark_purchases_after_lost_rows(const file_read& file, const std::vector<std::int32_t>* days,
                                                  date_order order)
{
    // Each lost row by its car and its place in time: its day, or where its
    // date is no day, the day of the purchase before it in the file; among
    // rows of one day, the file's order in time.
    const bool backwards = days != nullptr && file.newest_first;
    struct lost {
        std::int32_t day;
        std::uint64_t line;
        std::uint32_t spelling;
    };
    const auto before_in_time = [backwards](std::int32_t day, std::uint64_t line, std::int32_t other_day,
                                            std::uint64_t other_line) {
        return day != other_day ? day < other_day : backwards ? line > other_line : line < other_line;
    };
    std::vector<lost> rows;
    for (const lost_row& each : lost_) {
        const auto found = spelling_index_.find(each.car_type);
        if (found == spelling_index_.end()) {
            continue;
        }
        std::int32_t day = std::numeric_limits<std::int32_t>::min();
        if (days != nullptr) {
            const date_reading reading = ::read_date(each.date, order);
            if (reading.problem == date_problem::none) {
                day = reading.date.key();
            } else {
                for (std::size_t index = file.first; index < file.end; ++index) {
                    if (held(index).line_number < each.line_number) {
                        day = (*days)[index - file.first];
                    }
                }
            }
        }
        rows.push_back({day, each.line_number, found->second});
    }
    lost_.clear();
    if (rows.empty()) {
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const lost& one, const lost& other) {
        return days != nullptr ? before_in_time(one.day, one.line, other.day, other.line) : one.line < other.line;
    });
    std::vector<bool> after_gap(spellings_.size(), false);
    const std::size_t count = file.end - file.first;
    std::size_t next_lost = 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = backwards ? file.end - 1 - step : file.first + step;
        held_purchase& each = purchases_[index];
        const std::int32_t day = days != nullptr ? (*days)[index - file.first] : 0;
        for (; next_lost < rows.size() &&
               (days != nullptr ? before_in_time(rows[next_lost].day, rows[next_lost].line, day, each.line_number)
                                : rows[next_lost].line < each.line_number);
             ++next_lost) {
            after_gap[rows[next_lost].spelling] = true;
        }
        if (after_gap[each.spelling]) {
            after_gap[each.spelling] = false;
            each.fill = fill_mark::after_missed;
        }
    }
}

void purchase_log::make_readings(file_read& file)
{
    bool some = false;
    for (std::size_t index = file.first; index < file.end && !some; ++index) {
        some = held(index).form != reading_form::reading;
    }
    if (!some) {
        return;
    }
    // Each car's reading so far, in time.
    struct so_far {
        double odometer = 0;
        exact_decimal exact = exact_decimal::zero();
        bool known = false;
    };
    std::unordered_map<std::uint32_t, so_far> cars;
    // Where --trips-from gives a car's reading before its first trip, its
    // sums start there, in kilometres.
    const bool in_miles = file.summary.units.distance == distance_unit::miles;
    const auto start_of = [&](std::uint32_t spelling) {
        so_far start;
        for (const trip_start& each : trip_starts_) {
            if (each.car.empty() || car_type_key(each.car) == car_type_key(spellings_[spelling])) {
                start.exact = in_miles ? exact_product(each.exact, kilometres_per_mile) : each.exact;
                start.odometer = nearest_double_or(start.exact, each.reading * (in_miles ? factor_value(kilometres_per_mile) : 1.0));
                file.summary.trips_from_given = true;
            }
        }
        return start;
    };
    std::vector<bool> passed_over(file.end - file.first, false);
    const std::size_t count = file.end - file.first;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = file.newest_first ? file.end - 1 - step : file.first + step;
        held_purchase& each = purchases_[index];
        auto found = cars.find(each.spelling);
        if (found == cars.end()) {
            found = cars.emplace(each.spelling, start_of(each.spelling)).first;
        }
        so_far& car = found->second;
        switch (each.form) {
        case reading_form::reading:
            car = {each.value(0), each.exact(0), true};
            break;
        case reading_form::trip: {
            file.summary.trips_summed = true;
            const exact_decimal trip = each.exact(0);
            car.exact = trip.held && car.exact.held ? exact_sum(car.exact, trip) : exact_decimal{};
            car.odometer = nearest_double_or(car.exact, car.odometer + each.value(0));
            car.known = true;
            each.hold(0, car.odometer, car.exact);
            // Still a trip: its reading is a sum the file does not hold, so
            // no digit of it is mended, and messages name the trips.
            continue;
        }
        case reading_form::trip_unknown:
            // The first of its car, or a stretch afresh: the next trip runs
            // from it.
            car.known = true;
            each.hold(0, car.odometer, car.exact);
            break;
        case reading_form::reading_unknown:
            if (!car.known) {
                passed_over[index - file.first] = true;  // fuel before any reading tells nothing
            }
            each.hold(0, car.odometer, car.exact);
            break;
        }
        each.form = reading_form::reading;
    }
    // The fills passed over leave the log; the file is the last read.
    std::size_t kept = file.first;
    for (std::size_t index = file.first; index < file.end; ++index) {
        if (passed_over[index - file.first]) {
            ++file.summary.rows_passed_over;
            --file.summary.reading_unknown;
            continue;
        }
        purchases_[kept] = purchases_[index];
        ++kept;
    }
    purchases_.resize(kept);
    file.end = kept;
}
