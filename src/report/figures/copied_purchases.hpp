#pragma once

#include "record_line.hpp"
#include "record_places.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// The purchases of a run's record files, to know one copied from an
// earlier file into a later one (logs kept on two computers, or a year's
// log begun with the last purchases of the year before): the same car
// type, reading, litres and cost as a purchase of an earlier file. Holds
// every purchase's numbers, so it is kept only when several files are read.
class copied_purchases {
public:
    explicit copied_purchases(const record_places& places) : places_(places) {}

    // The line of an earlier file that holds the purchase of `line` too,
    // or 0; remembers the purchase when no line before it holds it.
    std::uint64_t earlier_copy(std::size_t car_index, const stored_purchase& purchase, std::uint64_t line);

private:
    struct numbers {
        std::size_t car_index = 0;
        double odometer = 0;
        double litres = 0;
        double cost = 0;
        bool operator==(const numbers& other) const
        {
            return car_index == other.car_index && odometer == other.odometer && litres == other.litres &&
                   cost == other.cost;
        }
    };
    struct numbers_hash {
        std::size_t operator()(const numbers& key) const;
    };

    const record_places& places_;
    std::unordered_map<numbers, std::uint64_t, numbers_hash> first_lines_;
};
