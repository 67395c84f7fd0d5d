#include "figures/car_type_strays.hpp"

#include "reading/purchase_log.hpp"
#include "slip_rules/car_type_likeness.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::size_t most_purchases_of_a_stray = 2;
// A car type of as few purchases as the stray could as well be the one
// typed another way.
constexpr std::size_t fewest_purchases_of_its_car = 3;
// A name alike to more car types than this belongs to none of them; the
// bound keeps a log of thousands of near names from taking long.
constexpr std::size_t most_alike_looked_at = 8;

}  // namespace

std::vector<car_type_stray> find_car_type_strays(const purchase_log& log, const std::vector<car_to_compare>& cars,
                                                 const std::function<std::size_t(std::size_t)>& car_of)
{
    // The cars a stray may belong to, by their letters and by their letters
    // less one each: the names one letter off share one of those.
    std::unordered_map<std::u32string, std::vector<std::size_t>> by_letters;
    const auto each_form = [](const std::u32string& letters, auto take) {
        take(letters);
        for (std::size_t place = 0; place < letters.size(); ++place) {
            take(letters.substr(0, place) + letters.substr(place + 1));
        }
    };
    for (std::size_t car = 0; car < cars.size(); ++car) {
        if (cars[car].purchases->size() >= fewest_purchases_of_its_car) {
            each_form(car_type_letters(cars[car].name), [&](const std::u32string& form) {
                std::vector<std::size_t>& holders = by_letters[form];
                if (holders.size() <= most_alike_looked_at) {
                    holders.push_back(car);
                }
            });
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> alike;
    for (std::size_t stray = 0; stray < cars.size() && !by_letters.empty(); ++stray) {
        if (cars[stray].purchases->size() > most_purchases_of_a_stray) {
            continue;
        }
        std::vector<std::size_t> candidates;
        each_form(car_type_letters(cars[stray].name), [&](const std::u32string& form) {
            if (const auto found = by_letters.find(form); found != by_letters.end()) {
                candidates.insert(candidates.end(), found->second.begin(), found->second.end());
            }
        });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        // A name of so many alike tells none of them.
        if (candidates.size() > most_alike_looked_at) {
            continue;
        }
        for (const std::size_t car : candidates) {
            if (alike_car_types(cars[stray].name, cars[car].name)) {
                alike.emplace_back(stray, car);
            }
        }
    }
    if (alike.empty()) {
        return {};
    }
    // Where each purchase of the cars concerned lies in the log, in the
    // order of each car's purchases.
    std::vector<bool> concerned(cars.size(), false);
    for (const auto& [stray, car] : alike) {
        concerned[stray] = true;
        concerned[car] = true;
    }
    std::vector<std::vector<std::uint64_t>> places(cars.size());
    std::uint64_t place = 0;
    log.for_each_line([](const purchase_log::file_read&) {},
                      [&](std::size_t index) {
                          const std::size_t car = car_of(index);
                          if (concerned[car]) {
                              places[car].push_back(place);
                          }
                          ++place;
                      },
                      [](const purchase_log::skipped_line&) {});
    // Of the stray's purchase at `position`, the car's purchases around it
    // in the log, where its reading lies between theirs.
    const auto between = [&](std::size_t stray, std::size_t position,
                             std::size_t car) -> std::optional<std::pair<std::uint32_t, std::uint32_t>> {
        const std::vector<std::uint64_t>& around = places[car];
        const auto after = static_cast<std::size_t>(
            std::upper_bound(around.begin(), around.end(), places[stray][position]) - around.begin());
        if (after == 0 || after == around.size()) {
            return std::nullopt;
        }
        const std::uint32_t before_index = (*cars[car].purchases)[after - 1];
        const std::uint32_t after_index = (*cars[car].purchases)[after];
        const double reading = log.held((*cars[stray].purchases)[position]).value(0);
        if (!(log.held(before_index).value(0) < reading && reading < log.held(after_index).value(0))) {
            return std::nullopt;
        }
        return std::pair(before_index, after_index);
    };
    std::vector<car_type_stray> strays;
    for (std::size_t start = 0; start < alike.size();) {
        const std::size_t stray = alike[start].first;
        std::optional<car_type_stray> found;
        bool several = false;
        for (; start < alike.size() && alike[start].first == stray; ++start) {
            const std::size_t car = alike[start].second;
            std::optional<std::pair<std::uint32_t, std::uint32_t>> first_around;
            bool all_between = true;
            for (std::size_t position = 0; position < cars[stray].purchases->size() && all_between; ++position) {
                const auto around = between(stray, position, car);
                all_between = around.has_value();
                first_around = position == 0 ? around : first_around;
            }
            if (all_between) {
                several = found.has_value();
                found = car_type_stray{stray,
                                       car,
                                       cars[stray].purchases->front(),
                                       first_around->first,
                                       first_around->second,
                                       cars[stray].purchases->size()};
            }
        }
        if (found && !several) {
            strays.push_back(*found);
        }
    }
    return strays;
}
