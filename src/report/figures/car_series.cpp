#include "figures/car_series.hpp"

#include "figures/figure_spread.hpp"
#include "slip_rules/slip_thresholds.hpp"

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

// The figures as recorded of the car type's stretches from `first`, every
// `step`th, up to `most`.
std::vector<double> figures_as_recorded(const purchase_log& log, const car_series& car, std::size_t step,
                                        std::size_t most)
{
    std::vector<double> figures;
    for (std::size_t position = 1; position < car.judged.size() && figures.size() < most; position += step) {
        const held_purchase& held = log.held(car.judged[position]);
        const double distance = held.value(0) - log.held(car.judged[position - 1]).value(0);
        if (distance > 0 && held.fuel_known) {
            figures.push_back(100 * held.value(1) / distance);
        }
    }
    return figures;
}

// Whether a car type's readings look typed with a point for thousands, as
// much of Europe writes them (45.800 for 45800): every reading has three
// digits after the point, and every stretch burns more than any road
// vehicle does.
bool typed_with_a_point_for_thousands(const purchase_log& log, const car_series& car)
{
    constexpr std::size_t fewest = 3;
    if (car.judged.size() < fewest) {
        return false;
    }
    const bool three_decimals = std::all_of(car.judged.begin(), car.judged.end(), [&log](std::uint32_t index) {
        const exact_decimal& reading = log.held(index).exact(0);
        return reading.held && reading.scale == 3;
    });
    // Most logs end the question at their first reading.
    if (!three_decimals) {
        return false;
    }
    const std::vector<double> figures = figures_as_recorded(log, car, 1, car.judged.size());
    return figures.size() + 1 >= fewest &&
           std::all_of(figures.begin(), figures.end(), [](double figure) { return figure > slip_thresholds::beyond_any_vehicle; });
}

// What a car type's purchases show as a whole, gathered in one walk over
// the log in its order (a car's purchases lie far apart in memory, so a
// walk of its own would wait for memory at each): whether the owner marked
// every one a partial fill; of those judged, whether every cost is known
// and whether any shares its distance with another fuel.
struct car_marks {
    bool all_partial = true;
    bool costs_known = true;
    bool shares_its_distance = false;
};

// How much of a car type to judge: a car type of few purchases says too
// little of what is usual; one whose first few dozen figures as recorded
// spread too widely lets no slip stand out.
void decide_judging(const purchase_log& log, car_series& car, const car_marks& marks)
{
    // A series of one of a car's two fuels runs over kilometres driven on
    // the other, which only its own app knew: its figures are as recorded.
    car.costs_known = marks.costs_known;
    if (car.thousands_point) {
        car.how = judging::nothing;
        car.judges_prices = false;
        return;
    }
    if (marks.shares_its_distance) {
        car.how = judging::readings_only;
        return;
    }
    if (car.judged.size() < slip_thresholds::fewest_purchases_judged) {
        car.how = judging::few;
        car.judges_prices = car.costs_known;
        return;
    }
    car.spread = middle_half_spread(figures_as_recorded(log, car, 1, slip_thresholds::figures_to_measure_spread));
    car.how = car.spread > slip_thresholds::widest_judged_spread ? judging::all_but_figures
                                                                 : judging::slips;
    // A price of no known cost is no price to judge.
    car.judges_prices = car.costs_known;
    if (car.costs_known) {
        std::vector<double> price_steps;
        for (std::size_t position = 1;
             position < car.judged.size() && price_steps.size() < slip_thresholds::prices_to_measure_spread;
             ++position) {
            const held_purchase& held = log.held(car.judged[position]);
            const held_purchase& before = log.held(car.judged[position - 1]);
            if (held.fuel_known && before.fuel_known) {
                price_steps.push_back((held.value(2) / held.value(1)) / (before.value(2) / before.value(1)));
            }
        }
        car.price_spread = middle_half_spread(std::move(price_steps));
        car.judges_prices = car.price_spread <= slip_thresholds::widest_judged_spread;
    }
    const std::size_t step = std::max<std::size_t>(1, car.judged.size() / slip_thresholds::figures_to_measure_noise);
    car.noise_spread = middle_half_spread(figures_as_recorded(log, car, step, slip_thresholds::figures_to_measure_noise));
}

}  // namespace

log_series::log_series(const purchase_log& log, bool judges_slips, bool several_files)
    : totals(judges_slips), spelling_in_totals(log.spellings(), not_yet)
{
    // In the log's order, which reads it from front to back: the car of
    // each spelling, and each car type's purchases.
    const auto car_of = [&](const held_purchase& held) {
        std::uint32_t& spelling = spelling_in_totals[held.spelling];
        if (spelling == not_yet) {
            spelling = static_cast<std::uint32_t>(totals.spelling_index(log.spelling(held.spelling)));
        }
        return totals.car_of(spelling);
    };
    distance_unit file_distance = distance_unit::km;
    std::vector<bool> units_mixed;
    const auto take_file = [&file_distance](const purchase_log::file_read& file) {
        file_distance = file.kind == export_kind::record_file ? distance_unit::km : file.summary.units.distance;
    };
    const auto take_purchase = [&](std::size_t index) {
        const std::size_t car = car_of(log.held(index));
        if (car == cars.size()) {
            cars.emplace_back();
            cars.back().typed_distance = file_distance;
            units_mixed.push_back(false);
        }
        units_mixed[car] = units_mixed[car] || cars[car].typed_distance != file_distance;
        cars[car].judged.push_back(static_cast<std::uint32_t>(index));
    };
    log.for_each_line(take_file, take_purchase, [](const purchase_log::skipped_line&) {});
    // A car type typed another way once is counted with the car it looks
    // like, unless taken as recorded: its purchases are then counted again.
    std::vector<car_to_compare> compared(cars.size());
    for (std::size_t car = 0; car < cars.size(); ++car) {
        compared[car] = {totals.cars()[car].car_type, &cars[car].judged};
    }
    strays = find_car_type_strays(log, compared, [&](std::size_t index) { return car_of(log.held(index)); });
    if (judges_slips && !strays.empty()) {
        std::vector<std::size_t> into(cars.size());
        for (std::size_t car = 0; car < into.size(); ++car) {
            into[car] = car;
        }
        for (const car_type_stray& stray : strays) {
            into[stray.car] = stray.counted_with;
        }
        const std::vector<std::size_t> index = totals.join_cars(into);
        for (car_type_stray& stray : strays) {
            stray.car = index[stray.car];
            stray.counted_with = index[stray.counted_with];
        }
        cars.clear();
        units_mixed.clear();
        log.for_each_line(take_file, take_purchase, [](const purchase_log::skipped_line&) {});
    }
    for (std::size_t car = 0; car < cars.size(); ++car) {
        if (units_mixed[car]) {
            cars[car].typed_distance = distance_unit::km;
        }
    }
    // Judged or taken as recorded, readings a thousand times too small make
    // no figure to show.
    for (car_series& car : cars) {
        car.thousands_point = typed_with_a_point_for_thousands(log, car);
        car.first_reading = car.thousands_point ? log.held(car.judged.front()).exact(0) : exact_decimal{};
    }
    if (!judges_slips) {
        return;
    }
    std::vector<std::vector<std::uint64_t>> copied(cars.size());
    if (several_files) {
        for (std::size_t car = 0; car < cars.size(); ++car) {
            copied[car] = copied_lines(log, cars[car].judged);
        }
    }
    // Again in the log's order: a purchase copied from an earlier file, or
    // with the numbers of its car type's last one (neither typed twice
    // itself), is typed twice.
    std::vector<std::size_t> positions(cars.size(), 0);
    std::vector<std::size_t> kept(cars.size(), 0);
    std::vector<const held_purchase*> last_typed(cars.size(), nullptr);
    std::vector<car_marks> marks(cars.size());
    for_each_shown(log, [&](std::size_t index) {
        const held_purchase& held = log.held(index);
        const std::size_t car = car_of(held);
        const std::size_t position = positions[car]++;
        car_series& series = cars[car];
        marks[car].all_partial = marks[car].all_partial && held.fill == fill_mark::partial;
        if (several_files && copied[car][position] != 0) {
            series.typed_twice.emplace_back(static_cast<std::uint32_t>(index), copied[car][position]);
        } else if (last_typed[car] != nullptr && typed_numbers(held) == typed_numbers(*last_typed[car])) {
            series.typed_twice.emplace_back(static_cast<std::uint32_t>(index), last_typed[car]->line_number);
        } else {
            series.judged[kept[car]++] = static_cast<std::uint32_t>(index);
            last_typed[car] = &held;
            marks[car].costs_known = marks[car].costs_known && held.cost_known;
            marks[car].shares_its_distance = marks[car].shares_its_distance || held.excluded_distance > 0;
        }
    });
    for (std::size_t car = 0; car < cars.size(); ++car) {
        cars[car].never_marked_full = positions[car] >= 2 && marks[car].all_partial;
        cars[car].judged.resize(kept[car]);
        cars[car].judged.shrink_to_fit();
        decide_judging(log, cars[car], marks[car]);
    }
}
