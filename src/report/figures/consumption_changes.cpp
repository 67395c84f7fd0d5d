/*
 * Gathers fuel and distance by car and month as purchases arrive, then looks in those sums for
 * lasting changes and a season. add files each purchase under its month and, within that, under a
 * part of a few days. find reads the months in order of time, as logarithms of litres per km, to
 * find the changes, and the day parts of the same months to date and size them. Dates may come in
 * any order, so the earliest of each month and part is tracked.
 */
#include "figures/consumption_changes.hpp"

#include "figures/change_dating.hpp"
#include "figures/change_finding.hpp"
#include "figures/yearly_cycle.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

void consumption_changes::add(const calendar_date& date, const purchase_figures& figures)
{
    if (!figures.in_consumption || !figures.distance_km || !figures.litres_per_100km || !(*figures.distance_km > 0) ||
        !(*figures.litres_per_100km > 0) || !std::isfinite(*figures.litres_per_100km)) {
        return;
    }
    if (cars_.size() <= figures.car_index) {
        cars_.resize(figures.car_index + 1);
    }
    // March 2024 is 2024 * 12 + 2 = 24290; its remainder by 12 gives the month back, 0 for
    // January, which find needs for the time of year.
    month_sums& month = cars_[figures.car_index][date.year * 12 + date.month - 1];
    if (month.stretches == 0 || date.key() < month.first.key()) {
        month.first = date;
    }
    const double litres = *figures.litres_per_100km * *figures.distance_km / 100;
    month.litres += litres;
    month.km += *figures.distance_km;
    ++month.stretches;
    // Days 1 to 4 go to part 0, and 29 to 31 to part 7, the last.
    days_sums& part = month.parts[std::min(month_parts - 1, static_cast<std::size_t>(date.day - 1) / days_in_a_month_part)];
    part.litres += litres;
    part.km += *figures.distance_km;
    if (part.first_day == 0 || date.day < part.first_day) {
        part.first_day = date.day;
    }
}

consumption_changes::month_sums& consumption_changes::car_months::operator[](std::int32_t number)
{
    if (window.empty()) {
        first_number = number;
    }
    const std::int32_t last_number = first_number + static_cast<std::int32_t>(window.size());
    const std::int32_t lowest = std::min(number, first_number);
    const std::int32_t highest = std::max(number + 1, last_number);
    // The window never shrinks, so a month once too far from it stays so and is not held in both
    // places. If a mistyped date comes first, the window stands about that one and the right
    // months go to the map; in_order brings both together.
    if (highest - lowest > widest_window) {
        return far[number];
    }
    if (number < first_number) {
        window.insert(window.begin(), static_cast<std::size_t>(first_number - number), month_sums());
        first_number = number;
    } else if (number >= last_number) {
        window.resize(static_cast<std::size_t>(number - first_number) + 1);
    }
    return window[static_cast<std::size_t>(number - first_number)];
}

std::vector<std::pair<std::int32_t, const consumption_changes::month_sums*>>
consumption_changes::car_months::in_order() const
{
    std::vector<std::pair<std::int32_t, const month_sums*>> months;
    for (std::size_t index = 0; index < window.size(); ++index) {
        // Slots the window grew over without a purchase would give 0 / 0 in find.
        if (window[index].stretches > 0) {
            months.emplace_back(first_number + static_cast<std::int32_t>(index), &window[index]);
        }
    }
    for (const auto& [number, month] : far) {
        months.emplace_back(number, &month);
    }
    std::sort(months.begin(), months.end(), [](const auto& one, const auto& other) { return one.first < other.first; });
    return months;
}

std::vector<car_changes> consumption_changes::find() const
{
    std::vector<car_changes> found;
    for (std::size_t car = 0; car < cars_.size(); ++car) {
        const std::vector<std::pair<std::int32_t, const month_sums*>> months = cars_[car].in_order();
        if (months.empty()) {
            continue;
        }
        car_changes car_found;
        car_found.car_index = car;
        // Both ends count, and so do months without figures between them: January 2022 to December
        // 2023 is 24, just enough.
        car_found.months_of_figures = months.back().first - months.front().first + 1;
        if (car_found.months_of_figures < months_needed) {
            found.push_back(std::move(car_found));
            continue;
        }
        monthly_series series;
        for (const auto& [number, month] : months) {
            series.figures.push_back(std::log(month->litres / month->km));
            series.weights.push_back(month->km);
            series.stretches.push_back(month->stretches);
            series.angles.push_back(angle_of_year((number % 12) + 0.5));
        }
        // The cycle fitted with one level first, then again with a level
        // for each stretch of time the changes found bound, so a change
        // does not pass for part of the season.
        std::vector<std::size_t> splits;
        std::vector<double> levels(series.figures.size());
        yearly_cycle cycle;
        for (int round = 0; round < 2; ++round) {
            cycle = fitted_cycle(series, splits);
            for (std::size_t index = 0; index < levels.size(); ++index) {
                levels[index] = series.figures[index] - cycle.at(series.angles[index]);
            }
            splits = changes_in(levels, series);
        }
        // Dated and sized by the purchases around each change, a few days
        // of a month at a time.
        const days_series days = days_of(months);
        std::vector<double> day_levels;
        // The splits are indices of months, and days.month holds the same ones, as days was built
        // from the same list. The cycle is fitted anew here, and season_of below reads this last
        // one.
        const std::vector<std::size_t> at = dated_splits(days, splits, day_levels, cycle);
        for (std::size_t index = 0; index < at.size(); ++index) {
            // Each side reaches only to the neighbouring change, so the level after one change is
            // the level before the next.
            const std::size_t first = index == 0 ? 0 : at[index - 1];
            const std::size_t last = index + 1 < at.size() ? at[index + 1] : day_levels.size();
            const double before = weighted_mean(day_levels, days.points.weights, first, at[index]);
            const double after = weighted_mean(day_levels, days.points.weights, at[index], last);
            // exp undoes the logarithm: 0.065 litres per km becomes 6.5 per 100 km.
            car_found.changes.push_back({days.firsts[at[index]], 100 * std::exp(before), 100 * std::exp(after)});
        }
        car_found.season = season_of(months, cycle);
        found.push_back(std::move(car_found));
    }
    return found;
}
