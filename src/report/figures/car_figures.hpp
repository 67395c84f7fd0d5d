#pragma once

#include "period_sums.hpp"
#include "record_line.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// One car type's purchases, the sums over all of them.
struct car_summary {
    std::string car_type;
    period_sums sums;
};

// One purchase's price: its cost over its litres.
std::optional<double> price_per_litre(const stored_purchase& purchase);

// The cars of a record file, in order of first appearance. Memory grows
// with the number of car types, not with the number of purchases.
class car_totals {
public:
    // The car type's index; a car type not seen before is added at the end.
    std::size_t car_index(std::string_view car_type);
    void add(const stored_purchase& purchase, const purchase_figures& figures)
    {
        cars_[figures.car_index].sums.add(purchase, figures);
    }
    const std::deque<car_summary>& cars() const { return cars_; }

private:
    // A deque keeps each car where it is, so the index can point at the
    // car's own name.
    std::deque<car_summary> cars_;
    // Hashed at every lookup, however few the car types: a library may
    // search a small table of standard-hashed keys one by one instead.
    struct name_hash {
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string_view, std::size_t, name_hash> index_;
};
