#pragma once

#include "record_format/purchase_entry.hpp"

#include <iosfwd>
#include <string>

// Appends the entry's record line to the record file at `path`, creating the
// file when it does not exist. The line goes to the file in one write, after
// a line end when the file's last line lacks one. Returns an empty text when
// the line was stored; otherwise why not, and the file is as it was. While
// another program keeps the file locked, says so on `notices`.
std::string append_record(const purchase_entry& entry, const std::string& path, std::ostream& notices);
