#pragma once

#include <iosfwd>
#include <string>

// The waits for other programs that have the record file: a person who
// left it open in a spreadsheet has a few seconds to close it before the
// run says so. A notice of a wait goes on `notices` on a line of its own,
// after a second, and a wait lasts five seconds at most.

// Opens the record file at `path` for appending (as open_for_append does),
// waiting while another program has it open without sharing it for writing
// (a sharing violation on Windows). Returns the file, or -1 with errno set;
// EBUSY when the other program still has it.
int open_when_let_go(const std::string& path, bool readable, bool& created, std::ostream& notices);

// Waits for the lock that runs of the recorder append under, on the record
// file open as `file` at `path`. Other runs hold it only while they append,
// so while the file keeps growing the wait goes on; a lock held while the
// file stays the same belongs to another program (a spreadsheet that has the
// file open), which may hold it for hours: the run goes on without the lock.
// Returns whether the lock was taken.
bool wait_for_record_lock(int file, const std::string& path, std::ostream& notices);
