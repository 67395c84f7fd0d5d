#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class purchase_log;

// A car type of one or two purchases that looks like another car type
// typed another way once (`Skoda` among purchases of `Škoda`, `Sokda`):
// its name is alike (alike_car_types), and each of its purchases lies in
// the log between two consecutive purchases of that car type, with a
// reading between theirs.
struct car_type_stray {
    // The cars, by their index as first counted apart.
    std::size_t car = 0;
    std::size_t counted_with = 0;
    // The purchases, by their index in the log: the stray's first, and
    // those of the other car type around it.
    std::uint32_t first = 0;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
    std::uint64_t purchases = 0;
};

// A car type as the strays are looked for: its name and its purchases, by
// their index in the log, in the order the log shows them.
struct car_to_compare {
    std::string_view name;
    const std::vector<std::uint32_t>* purchases = nullptr;
};

// The strays of a log, its cars counted apart by name (`car_of` gives the
// car of a purchase by its index in the log), in the order of the cars; a
// car type alike to two others in this way is none.
std::vector<car_type_stray> find_car_type_strays(const purchase_log& log, const std::vector<car_to_compare>& cars,
                                                 const std::function<std::size_t(std::size_t)>& car_of);
