#pragma once

#include "calendar_date.hpp"
#include "record_line.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

// A purchase held until the purchases after it in its car type decide its
// figures: its numbers (its words point nowhere while it is held), its
// date, and which line of the file it is.
struct held_purchase {
    std::uint64_t line_number = 0;
    // Its place among the lines of the file, skipped lines included.
    std::uint64_t sequence = 0;
    // The car type as this line spells it.
    std::size_t spelling = 0;
    stored_purchase purchase;
    // Read when dates are.
    date_reading date;
    // The date as typed, where an output shows it.
    std::string date_text;
};
