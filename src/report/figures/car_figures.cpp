/*
 * Works out a purchase's price per litre and keeps the table that leads from a car type's spelling
 * to its car. Spellings and cars have separate indexes, since several spellings can share one car.
 * Spellings are entered first, cars may then be joined and renumbered, purchases are added, and
 * finish picks the names last.
 */
#include "figures/car_figures.hpp"

#include "figures/figure_quotient.hpp"
#include "slip_rules/letter_case.hpp"

std::optional<double> price_per_litre(const stored_purchase& purchase)
{
    if (!purchase.cost_known || !purchase.fuel_known) {
        return std::nullopt;
    }
    return figure_quotient(purchase.total_cost, purchase.exact_total_cost, purchase.fuel_quantity,
                           purchase.exact_fuel_quantity);
}

std::size_t car_totals::spelling_index(std::string_view car_type)
{
    if (const auto found = index_.find(car_type); found != index_.end()) {
        return found->second;
    }
    const std::size_t index = spellings_.size();
    spelled& spelling = spellings_.emplace_back();
    spelling.text = std::make_unique<std::string>(car_type);
    // The key is a view of the text held on the heap, which stays put when spellings_ grows; a
    // view of the argument could outlive its text.
    index_.emplace(*spelling.text, index);
    std::vector<std::size_t>& same = by_key_[car_type_key(car_type)];
    // A third spelling of one key adds two pairs, (0, 2) and (1, 2).
    for (const std::size_t other : same) {
        capitals_pairs_.emplace_back(other, index);
    }
    if (joins_capitals_ && !same.empty()) {
        spelling.car_index = spellings_[same.front()].car_index;
    } else {
        spelling.car_index = cars_.size();
        cars_.emplace_back().car_type = car_type;
    }
    same.push_back(index);
    return index;
}

void car_totals::add(const stored_purchase& purchase, const purchase_figures& figures, std::size_t spelling)
{
    // A purchase recorded twice doesn't count towards its spelling's frequency, but is still
    // passed on to the sums.
    if (figures.note != purchase_note::recorded_twice) {
        ++spellings_[spelling].purchases;
    }
    add(purchase, figures);
}

std::vector<std::size_t> car_totals::join_cars(const std::vector<std::size_t>& into)
{
    std::vector<std::size_t> index(cars_.size());
    std::vector<car_summary> kept;
    for (std::size_t car = 0; car < cars_.size(); ++car) {
        if (into[car] == car) {
            index[car] = kept.size();
            kept.push_back(std::move(cars_[car]));
        }
    }
    // With into {0, 1, 0, 3}, cars 0, 1 and 3 are kept and index becomes {0, 1, 0, 2}. A joined
    // car's own sums are dropped, not merged.
    for (std::size_t car = 0; car < cars_.size(); ++car) {
        index[car] = index[into[car]];
    }
    for (spelled& spelling : spellings_) {
        spelling.car_index = index[spelling.car_index];
    }
    cars_ = std::move(kept);
    return index;
}

void car_totals::finish()
{
    if (!joins_capitals_) {
        return;
    }
    std::vector<std::uint64_t> most(cars_.size(), 0);
    for (const spelled& spelling : spellings_) {
        // On a tie the spelling seen first wins, as only a larger count replaces it.
        if (spelling.purchases > most[spelling.car_index]) {
            most[spelling.car_index] = spelling.purchases;
            cars_[spelling.car_index].car_type = *spelling.text;
        }
    }
}
