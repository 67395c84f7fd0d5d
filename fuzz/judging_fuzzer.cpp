// Judges a log made from any bytes: three car types' purchases, each from a
// few bytes (which car, how far since its last, litres, price, mark),
// their lines interleaved as the bytes say. Each car type's verdicts must
// be those it gets alone in a log of its own, whatever the other car types'
// lines around its own; a second walk hands on the same figures as the
// first; no distance is negative, every figure is finite, and no slip's
// words show an infinity or a NaN.
#include "figures/report_pass.hpp"
#include "fuzz_check.hpp"
#include "reading/purchase_log.hpp"
#include "record_format/number_text_form.hpp"
#include "writing/problem_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct made_purchase {
    std::size_t car = 0;
    std::string text;  // the record line's numbers, as typed
    stored_purchase purchase;
};

const std::vector<std::string> car_types{"Sedan", "Van", "Hatch"};

std::vector<made_purchase> purchases_of(const std::uint8_t* data, std::size_t size)
{
    std::vector<made_purchase> made;
    std::vector<double> odometers{1000, 52000, 300};
    constexpr std::size_t bytes_each = 5;
    for (std::size_t at = 0; at + bytes_each <= size; at += bytes_each) {
        made_purchase each;
        each.car = data[at] % car_types.size();
        // Mostly a usual stretch, at times a slip: a reading far off, a
        // small fill, a price far off.
        const double distance = data[at + 1] < 8 ? -200.0 * data[at + 1] : 300 + 2.0 * data[at + 1];
        odometers[each.car] += distance;
        const double litres = data[at + 2] < 8 ? 1 + data[at + 2] : 20 + data[at + 2] / 8.0;
        const double price = data[at + 3] < 8 ? 0.1 * (1 + data[at + 3]) : 1.2 + data[at + 3] / 640.0;
        each.purchase.odometer = std::max(0.0, std::round(odometers[each.car] * 10) / 10);
        each.purchase.fuel_quantity = litres;
        each.purchase.total_cost = std::round(litres * price * 100) / 100;
        for (auto [value, exact] : {std::pair{each.purchase.odometer, &each.purchase.exact_odometer},
                                    std::pair{each.purchase.fuel_quantity, &each.purchase.exact_fuel_quantity},
                                    std::pair{each.purchase.total_cost, &each.purchase.exact_total_cost}}) {
            double read = 0;
            read_complete_number(std::to_string(value), read, exact);
        }
        each.purchase.fill = data[at + 4] < 16 ? fill_mark::partial
                             : data[at + 4] < 24 ? fill_mark::after_missed
                                                 : fill_mark::full;
        made.push_back(each);
    }
    return made;
}

// A log of `made` (those of car `only`, where given), its figures by the
// purchase's place in `made`.
std::map<std::size_t, purchase_figures> judged(const std::vector<made_purchase>& made, std::size_t only,
                                               bool twice = false)
{
    auto log = std::make_unique<purchase_log>(nullptr, 100, false);
    log->begin_file("fuzz", export_kind::record_file, 0);
    std::vector<std::size_t> places;
    for (std::size_t index = 0; index < made.size(); ++index) {
        if (only == car_types.size() || made[index].car == only) {
            stored_purchase purchase = made[index].purchase;
            purchase.date = "01/01/26";
            purchase.car_type = car_types[made[index].car];
            if (is_plausible(purchase)) {
                places.push_back(index);
                log->purchase(places.size(), purchase);
            }
        }
    }
    log->end_file({}, date_order::day_first, false, false);
    report_pass pass(*log, purchase_selection{}, false);
    std::map<std::size_t, purchase_figures> figures;
    pass.walk(nullptr, [&](std::uint64_t line, const stored_purchase& purchase, const purchase_figures& each,
                           const std::optional<calendar_date>&) {
        FUZZ_CHECK(!each.distance_km || *each.distance_km > 0);
        FUZZ_CHECK(!each.litres_per_100km || (std::isfinite(*each.litres_per_100km) && *each.litres_per_100km >= 0));
        // What a slip's line and note say, in either units.
        for (const measure_units& units : {measure_units{}, *measure_units_named("us")}) {
            const line_words lines{&log->places(), line};
            FUZZ_CHECK(shows_no_infinity(slip_text(purchase, each, lines, units)));
            FUZZ_CHECK(shows_no_infinity(slip_note(purchase, each, lines, units)));
        }
        figures[places[static_cast<std::size_t>(line - 1)]] = each;
    });
    if (twice) {
        std::size_t walked = 0;
        pass.walk(nullptr, [&](std::uint64_t line, const stored_purchase&, const purchase_figures& each,
                               const std::optional<calendar_date>&) {
            const purchase_figures& first = figures.at(places[static_cast<std::size_t>(line - 1)]);
            FUZZ_CHECK(first.note == each.note && first.distance_km == each.distance_km &&
                       first.litres_per_100km == each.litres_per_100km);
            ++walked;
        });
        FUZZ_CHECK(walked == figures.size());
    }
    return figures;
}

bool same_verdict(const purchase_figures& one, const purchase_figures& other)
{
    return one.note == other.note && one.mending == other.mending && one.distance_km == other.distance_km &&
           one.litres_per_100km == other.litres_per_100km && one.in_consumption == other.in_consumption &&
           one.in_prices == other.in_prices;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<made_purchase> made = purchases_of(data, size);
    const std::map<std::size_t, purchase_figures> together = judged(made, car_types.size(), true);
    for (std::size_t car = 0; car < car_types.size(); ++car) {
        for (const auto& [place, figures] : judged(made, car)) {
            FUZZ_CHECK(same_verdict(together.at(place), figures));
        }
    }
    return 0;
}
