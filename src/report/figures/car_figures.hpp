#pragma once

#include "figures/period_sums.hpp"
#include "record_format/record_line.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One car type's purchases, the sums over all of them.
struct car_summary {
    // Its most frequent spelling, once the file is read.
    std::string car_type;
    period_sums sums;
    // Whether its figures were judged for slips; if not, how widely they
    // spread.
    bool figures_judged = true;
    double spread = 0;
    // Whether its prices were judged.
    bool prices_judged = true;
    // Whether its owner marked no purchase a full fill.
    bool never_marked_full = false;
    // Its purchases in question: a slip found, mended or kept out.
    std::uint64_t in_question = 0;
};

// One purchase's price: its cost over its litres.
std::optional<double> price_per_litre(const stored_purchase& purchase);

// The cars of a record file, in order of first appearance, and the ways
// their car types are spelled. Spellings that differ only in capitals are
// one car when joined, two otherwise. Memory grows with the number of car
// types, not with the number of purchases.
class car_totals {
public:
    explicit car_totals(bool joins_capitals = false) : joins_capitals_(joins_capitals) {}

    // The spelling's index; a spelling not seen before is added at the end,
    // with a car of its own or the car of one that differs only in
    // capitals.
    std::size_t spelling_index(std::string_view car_type);
    std::size_t car_of(std::size_t spelling) const { return spellings_[spelling].car_index; }
    const std::string& spelling(std::size_t index) const { return *spellings_[index].text; }
    std::size_t spellings() const { return spellings_.size(); }
    // The car index of a spelling, as spelling_index adds it.
    std::size_t car_index(std::string_view car_type) { return car_of(spelling_index(car_type)); }

    void add(const stored_purchase& purchase, const purchase_figures& figures, std::size_t spelling);
    void add(const stored_purchase& purchase, const purchase_figures& figures)
    {
        cars_[figures.car_index].sums.add(purchase, figures);
    }
    // Counts each car `car` with the car `into[car]` (itself, or a car
    // that is its own), before any purchase is added; the cars left keep
    // their order. Returns each car's index from now on.
    std::vector<std::size_t> join_cars(const std::vector<std::size_t>& into);
    // Names each car by its most frequent spelling, once every purchase
    // is added.
    void finish();

    const std::vector<car_summary>& cars() const { return cars_; }
    std::vector<car_summary>& cars() { return cars_; }
    // The pairs of spellings that differ only in capitals, by index, in the
    // order the second of each appeared.
    const std::vector<std::pair<std::size_t, std::size_t>>& capitals_pairs() const { return capitals_pairs_; }
    std::uint64_t purchases_spelled(std::size_t spelling) const { return spellings_[spelling].purchases; }

private:
    struct spelled {
        // Where it stays, so the table can point at it.
        std::unique_ptr<std::string> text;
        std::size_t car_index = 0;
        std::uint64_t purchases = 0;
    };

    bool joins_capitals_;
    std::vector<spelled> spellings_;
    std::vector<car_summary> cars_;
    std::unordered_map<std::string_view, std::size_t> index_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_key_;
    std::vector<std::pair<std::size_t, std::size_t>> capitals_pairs_;
};
