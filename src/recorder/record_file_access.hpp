#pragma once

#include <string>
#include <string_view>
#include <vector>

// The few system calls appending a record needs, the same on POSIX systems
// and on Windows. Files are descriptors opened in binary mode; failures
// leave their reason in errno.
namespace record_file_access {

using file_offset = long long;

// Opens `path` for appending, creating it when missing; `created` tells
// whether this call made it. Read access is asked for when `readable`. A
// file another program has open without sharing it for writing fails with
// EBUSY (a sharing violation on Windows).
int open_for_append(const std::string& path, bool readable, bool& created);
file_offset seek(int file, file_offset offset, int origin);
long long read_some(int file, char* data, unsigned size);
// Writes the pieces in one system call; returns the bytes written or -1.
long long write_some(int file, const std::vector<std::string_view>& pieces);
bool cut_to(int file, file_offset length);
// Puts what was written on the storage device, as far as the system can
// (a terminal or a device such as /dev/null has nothing to flush).
bool flush_to_device(int file);
// Puts the folder's list of names on the device, so a new file's name
// survives a crash too.
bool flush_folder_of(const std::string& path);
int close_file(int file);

// Takes the lock that runs of the recorder append under, without waiting.
// Returns false while it is held elsewhere; true also where the file system
// has no locks. The lock is let go when the file is closed.
bool try_lock_records(int file);

}  // namespace record_file_access
