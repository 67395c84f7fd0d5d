#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the car types spent and bought in each month (or, over many years,
// each year) from the first purchase counted to the last: the data of the
// page's charts over time.
struct spending_over_time {
    bool by_year = false;
    // The first slot: a month as year × 12 + month − 1, or a year.
    std::int32_t first_slot = 0;
    std::size_t slot_count = 0;

    struct car {
        std::string car_type;
        std::vector<double> cost;  // by slot
        // Of the litres and the cost, those whose price counts, by slot.
        std::vector<double> priced_cost;
        std::vector<double> priced_litres;
    };
    // The car types with their own colour, most purchases first.
    std::vector<car> cars;
    // What the other car types spent, by slot.
    std::vector<double> other_cost;
    std::size_t other_car_types = 0;

    // "2026-01" or "2026".
    std::string slot_name(std::size_t slot) const;
};

// A tick of the time axis: the slot it stands at and its label.
struct time_tick {
    std::size_t slot = 0;
    std::string label;
};

// At most `most` ticks on round months (each month, every 2, 3 or 6, then
// every year or several) or round years, so the labels never crowd.
std::vector<time_tick> time_ticks(const spending_over_time& spending, std::size_t most);
