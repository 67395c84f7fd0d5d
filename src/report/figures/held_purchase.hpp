#pragma once

#include "calendar_date.hpp"
#include "purchase_figures.hpp"
#include "record_line.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

// A line of the record file held until its figures are decided: a purchase
// (its numbers; its words point nowhere while it is held) or a skipped
// line.
struct held_purchase {
    std::uint64_t line_number = 0;
    std::size_t car_index = 0;
    stored_purchase purchase;
    // Read when dates are.
    date_reading date;
    // The date as typed, or why a skipped line is skipped.
    std::string text;
    bool skipped = false;
    bool decided = false;
    purchase_figures figures;
};
