#pragma once

#include "record_format/record_line.hpp"

#include <string>
#include <string_view>

// Record lines whose numbers take a decimal comma: a whole record file so
// (saved again by a spreadsheet set to German or French, tabs kept) is read
// with them; a line so in a file of decimal points is a slip, named with
// what to type, as the recorder names it.

// Whether the record lines of `head` (a file's first bytes) write every
// number with a fraction with a decimal comma, and some do.
bool takes_decimal_commas(std::string_view head);

// A record line that did not read, again: where `decimal_commas`, with its
// numbers' decimal commas read as points, the purchase in `purchase` (its
// words views into `buffer`) and an empty text; else, where a number is
// typed with a decimal comma, why it is no number and what to type; else
// an empty text and no purchase.
std::string read_with_decimal_commas(std::string_view line, bool decimal_commas, std::string& buffer,
                                     stored_purchase& purchase, bool& read);
