#pragma once

#include "reading/purchase_log.hpp"

#include <iosfwd>
#include <vector>

// What reading other apps' exports found beside their purchases, for
// standard error: the rows passed over, counted in one line a file, and
// the units taken for a file that states none, unless --units set them.
void write_export_notes(const std::vector<purchase_log::file_read>& files, bool units_given, std::ostream& errors);
