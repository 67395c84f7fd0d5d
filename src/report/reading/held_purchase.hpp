#pragma once

#include "reading/typed_date.hpp"
#include "record_format/record_line.hpp"

#include <array>
#include <cstdint>
#include <cstring>

// One purchase as the log holds it, in 56 bytes beside its car type's name,
// which the log holds once: its line, its date as typed, and its three
// numbers each in nine bytes: the double read, and the scale of the exact
// decimal it was read from, whose units the double times the scale's power
// of ten gives back exactly (so for decimals of up to fifteen digits); a
// longer decimal is held as its units, and a number without one as the
// double alone.
struct held_purchase {
    // A number's form: the scale of its exact decimal, held as the double;
    // that scale past `units_held`, held as the units; or the double alone.
    static constexpr std::int8_t units_held = 32;
    static constexpr std::int8_t double_only = -1;

    std::uint64_t line_number = 0;
    std::array<std::uint64_t, 3> numbers{};  // odometer, fuel quantity, total cost
    typed_date date;
    std::uint32_t spelling = 0;  // the car type's name, by its index in the log
    std::array<std::int8_t, 3> forms{};
    fill_mark fill = fill_mark::full;
    bool by_weight = false;
    // How a table gave the reading: a trip stays one once the log sums the
    // trips into readings; the other forms become readings.
    reading_form form = reading_form::reading;
    bool cost_known = true;
    bool fuel_known = true;
    // The stretch's kilometres on another tank's fuel (a car with two
    // fuels): a distance its figure leaves out, held to a few metres.
    float excluded_distance = 0;

    // Holds a number read as `value`, exactly `exact` where held, in the
    // place `index`.
    void hold(std::size_t index, double value, const exact_decimal& exact);
    // The number in place `index` as it was read.
    double value(std::size_t index) const
    {
        if (forms[index] >= units_held) {
            return nearest_double(exact(index));
        }
        double value = 0;
        std::memcpy(&value, &numbers[index], sizeof value);
        return value;
    }
    exact_decimal exact(std::size_t index) const;

    // Its numbers and mark as read, with the words given.
    stored_purchase purchase(std::string_view date_text, std::string_view car_type) const;
};
