#pragma once

#include <iosfwd>
#include <string>

// Waits for the lock that runs of the recorder append under, on the record
// file open as `file` at `path`. Other runs hold it only while they append,
// so while the file keeps growing the wait goes on; a lock held while the
// file stays the same belongs to another program (a spreadsheet that has the
// file open), which may hold it for hours: after a second of that the person
// is told on `notices` what the run waits for, and after five seconds the
// run goes on without the lock. Returns whether the lock was taken.
bool wait_for_record_lock(int file, const std::string& path, std::ostream& notices);
