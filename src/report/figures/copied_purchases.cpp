/*
 * Finds copies with one hash lookup per purchase, mapping each set of numbers to the line that
 * first held it.
 */
#include "copied_purchases.hpp"

#include <functional>

std::size_t copied_purchases::numbers_hash::operator()(const numbers& key) const
{
    std::size_t hash = std::hash<std::size_t>()(key.car_index);
    for (const double each : {key.odometer, key.litres, key.cost}) {
        hash = hash * 1000003U ^ std::hash<double>()(each);
    }
    return hash;
}

std::uint64_t copied_purchases::earlier_copy(std::size_t car_index, const stored_purchase& purchase,
                                             std::uint64_t line)
{
    const auto [first, added] = first_lines_.try_emplace(
        numbers{car_index, purchase.odometer, purchase.fuel_quantity, purchase.total_cost}, line);
    // A repeat within one file gives 0 as well. The map keeps the first line, so copies in a
    // second and a third file both point to it.
    if (added || places_.file_of(first->second) == places_.file_of(line)) {
        return 0;
    }
    return first->second;
}
