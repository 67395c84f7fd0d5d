#pragma once

#include "record_format/record_line.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One purchase as the log holds it: its line, its numbers as the reader made
// them (the double and the exact decimal), its date as typed (a view of the
// log's texts) and its car type's name by its index in the log, which holds
// each name once.
struct held_purchase {
    std::uint64_t line_number = 0;
    std::array<double, 3> numbers{};  // odometer, fuel quantity, total cost
    std::array<exact_decimal, 3> exact_numbers{};
    std::string_view date;
    std::uint32_t spelling = 0;
    // The stretch's kilometres on another tank's fuel (a car with two
    // fuels): a distance its figure leaves out, held to a few metres.
    float excluded_distance = 0;
    fill_mark fill = fill_mark::full;
    bool by_weight = false;
    // How a table gave the reading: a trip stays one once the log sums the
    // trips into readings; the other forms become readings.
    reading_form form = reading_form::reading;
    bool cost_known = true;
    bool fuel_known = true;

    // Holds a number read as `value`, exactly `exact`, in the place `index`.
    void hold(std::size_t index, double value, const exact_decimal& exact)
    {
        numbers[index] = value;
        exact_numbers[index] = exact;
    }
    double value(std::size_t index) const { return numbers[index]; }
    const exact_decimal& exact(std::size_t index) const { return exact_numbers[index]; }

    // Its numbers and mark as read, with the words given.
    stored_purchase purchase(std::string_view date_text, std::string_view car_type) const
    {
        stored_purchase purchase;
        purchase.date = date_text;
        purchase.car_type = car_type;
        purchase.odometer = numbers[0];
        purchase.fuel_quantity = numbers[1];
        purchase.total_cost = numbers[2];
        purchase.exact_odometer = exact_numbers[0];
        purchase.exact_fuel_quantity = exact_numbers[1];
        purchase.exact_total_cost = exact_numbers[2];
        purchase.fill = fill;
        purchase.by_weight = by_weight;
        purchase.form = form;
        purchase.cost_known = cost_known;
        purchase.fuel_known = fuel_known;
        purchase.excluded_distance = static_cast<double>(excluded_distance);
        return purchase;
    }
};
