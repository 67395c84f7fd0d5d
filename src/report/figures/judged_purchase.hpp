#pragma once

#include "record_format/record_line.hpp"

#include <cstdint>

// A purchase as the judge of its car type's stretches sees it: its numbers,
// mended in place where a slip is mended, and its line.
struct judged_purchase {
    std::uint64_t line_number = 0;
    stored_purchase purchase;
};
