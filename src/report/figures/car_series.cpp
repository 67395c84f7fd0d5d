#include "car_series.hpp"

#include "figure_spread.hpp"
#include "slip_thresholds.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace {

constexpr std::uint32_t not_yet = std::numeric_limits<std::uint32_t>::max();

std::array<double, 3> typed_numbers(const held_purchase& held)
{
    return {held.value(0), held.value(1), held.value(2)};
}

// Of each purchase of `all` (a car type's, in order), the line of a purchase
// of an earlier file with the same numbers, or 0: logs kept on two
// computers, or a year's log begun with the last purchases of the year
// before.
std::vector<std::uint64_t> copied_lines(const purchase_log& log, const std::vector<std::uint32_t>& all)
{
    std::vector<std::uint32_t> by_numbers(all.size());
    for (std::uint32_t position = 0; position < by_numbers.size(); ++position) {
        by_numbers[position] = position;
    }
    const auto key = [&](std::uint32_t position) {
        const std::array<double, 3> numbers = typed_numbers(log.held(all[position]));
        return std::tuple(numbers[0], numbers[1], numbers[2], position);
    };
    std::sort(by_numbers.begin(), by_numbers.end(),
              [&](std::uint32_t one, std::uint32_t other) { return key(one) < key(other); });
    std::vector<std::uint64_t> copied(all.size(), 0);
    for (std::size_t start = 0; start < by_numbers.size();) {
        const held_purchase& first = log.held(all[by_numbers[start]]);
        std::size_t end = start + 1;
        for (; end < by_numbers.size() && typed_numbers(log.held(all[by_numbers[end]])) == typed_numbers(first);
             ++end) {
            const held_purchase& copy = log.held(all[by_numbers[end]]);
            if (log.places().file_of(copy.line_number) != log.places().file_of(first.line_number)) {
                copied[by_numbers[end]] = first.line_number;
            }
        }
        start = end;
    }
    return copied;
}

// Splits a car type's purchases into those judged and those typed twice.
void find_typed_twice(const purchase_log& log, bool several_files, car_series& car)
{
    const std::vector<std::uint32_t> all = std::move(car.judged);
    const std::vector<std::uint64_t> copied = several_files ? copied_lines(log, all) : std::vector<std::uint64_t>();
    car.judged.clear();
    car.judged.reserve(all.size());
    const held_purchase* last = nullptr;
    for (std::size_t position = 0; position < all.size(); ++position) {
        const held_purchase& held = log.held(all[position]);
        if (several_files && copied[position] != 0) {
            car.typed_twice.emplace_back(all[position], copied[position]);
        } else if (last != nullptr && typed_numbers(held) == typed_numbers(*last)) {
            car.typed_twice.emplace_back(all[position], last->line_number);
        } else {
            car.judged.push_back(all[position]);
            last = &held;
        }
    }
}

// The figures as recorded of the car type's stretches from `first`, every
// `step`th, up to `most`.
std::vector<double> figures_as_recorded(const purchase_log& log, const car_series& car, std::size_t step,
                                        std::size_t most)
{
    std::vector<double> figures;
    for (std::size_t position = 1; position < car.judged.size() && figures.size() < most; position += step) {
        const held_purchase& held = log.held(car.judged[position]);
        const double distance = held.value(0) - log.held(car.judged[position - 1]).value(0);
        if (distance > 0) {
            figures.push_back(100 * held.value(1) / distance);
        }
    }
    return figures;
}

// How much of a car type to judge: a car type of few purchases says too
// little of what is usual; one whose first few dozen figures as recorded
// spread too widely lets no slip stand out.
void decide_judging(const purchase_log& log, car_series& car)
{
    if (car.judged.size() < slip_thresholds::fewest_purchases_judged) {
        car.how = car_stretches::judging::readings_only;
        return;
    }
    car.spread = middle_half_spread(figures_as_recorded(log, car, 1, slip_thresholds::figures_to_measure_spread));
    car.how = car.spread > slip_thresholds::widest_judged_spread ? car_stretches::judging::all_but_figures
                                                                 : car_stretches::judging::slips;
    const std::size_t step = std::max<std::size_t>(1, car.judged.size() / slip_thresholds::figures_to_measure_noise);
    car.noise_spread = middle_half_spread(figures_as_recorded(log, car, step, slip_thresholds::figures_to_measure_noise));
}

}  // namespace

log_series::log_series(const purchase_log& log, bool judges_slips, bool several_files)
    : totals(judges_slips), spelling_in_totals(log.spellings(), not_yet)
{
    std::vector<std::uint32_t> car_of_index;
    const auto car_of = [&](const held_purchase& held) {
        std::uint32_t& spelling = spelling_in_totals[held.spelling];
        if (spelling == not_yet) {
            spelling = static_cast<std::uint32_t>(totals.spelling_index(log.spelling(held.spelling)));
        }
        return totals.car_of(spelling);
    };
    std::vector<std::size_t> counts;
    for_each_shown(log, [&](std::size_t index) {
        const std::size_t car = car_of(log.held(index));
        counts.resize(std::max(counts.size(), car + 1), 0);
        ++counts[car];
    });
    cars.resize(counts.size());
    for (std::size_t car = 0; car < cars.size(); ++car) {
        cars[car].judged.reserve(counts[car]);
    }
    for_each_shown(log, [&](std::size_t index) {
        cars[car_of(log.held(index))].judged.push_back(static_cast<std::uint32_t>(index));
    });
    if (!judges_slips) {
        return;
    }
    for (car_series& car : cars) {
        find_typed_twice(log, several_files, car);
        decide_judging(log, car);
    }
}
