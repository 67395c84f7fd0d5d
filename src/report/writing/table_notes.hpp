#pragma once

#include "reading/purchase_log.hpp"

#include <iosfwd>
#include <vector>

// What reading other apps' exports and people's sheets found beside their
// purchases, for standard error, a line for each thing a file holds: how a
// sheet's columns were read and what proved it, or why none of its rows
// could be; the rows passed over, counted; the columns an export lacks;
// the units taken for a file that states none, unless --units set them.
void write_table_notes(const std::vector<purchase_log::file_read>& files, bool units_given, std::ostream& errors);

// Whether every row of the files that no purchase came of is one a line
// of these notes names as unread: a sheet whose columns are not proved.
bool unread_rows_explained(const std::vector<purchase_log::file_read>& files);
