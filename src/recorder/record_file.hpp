#pragma once

#include "record_format/purchase_entry.hpp"

#include <iosfwd>
#include <string>

// Why a record line was not stored; nothing when it was.
struct append_refusal {
    std::string reason;
    // Another program has the file open and will not share it for writing
    // (a spreadsheet or an editor): the person may close it and try again.
    bool held_open = false;

    bool stored() const { return reason.empty(); }
};

// Appends the entry's record line to the record file at `path`, creating the
// file when it does not exist, in the file's own encoding (UTF-8, or the
// UTF-16 Notepad saves as "Unicode"). The line goes to the file in one
// write, after a line end when the file's last line lacks one. While another
// program has the file, waits a few seconds for it, saying so on `notices`.
// Where the line was not stored, the file is as it was.
append_refusal append_record(const purchase_entry& entry, const std::string& path, std::ostream& notices);

// Why the record file at `path` cannot be written, from the system's
// `error`, and what to do where its words name no cause a person can act
// on: a record file marked read-only, or a new one in a folder the user
// may not write (Program Files).
std::string cannot_write(const std::string& path, int error);
