#pragma once

#include "record_format/purchase_entry.hpp"

#include <string>

// Looks at the end of the record file at `path` (its last few kilobytes,
// never the whole file) for the purchases of `entry`'s car type before the
// line just stored for it. When that line looks like a slip (a reading not
// above the previous one, the previous purchase typed again, or a figure or
// a price far from the car type's usual, as the report judges them),
// returns one sentence saying so, with the previous purchase's values and
// the line to mend; otherwise an empty text. `typed_odometer` is the
// reading as typed: one typed with a point for thousands (45.800) far below
// the previous one is named so.
std::string slip_warning(const purchase_entry& entry, const std::string& path,
                         const std::string& typed_odometer = std::string());
