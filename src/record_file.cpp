#include "record_file.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The file is opened in binary mode and the platform's text line end is
// written out in full, so the file's last byte can be examined and a
// failed write cut back to an exact length.
#ifdef _WIN32
constexpr const char* line_end = "\r\n";
using file_offset = long long;

int open_for_append(const char* path, bool readable)
{
    const int access = readable ? _O_RDWR : _O_WRONLY;
    return _open(path, access | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
file_offset seek(int file, file_offset offset, int origin) { return _lseeki64(file, offset, origin); }
long long read_some(int file, char* data, unsigned size) { return _read(file, data, size); }
long long write_some(int file, const char* data, unsigned size) { return _write(file, data, size); }
bool cut_to(int file, file_offset length) { return _chsize_s(file, length) == 0; }
int close_file(int file) { return _close(file); }

void lock_whole_file(int file)
{
    OVERLAPPED whole_file{};
    LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(file)), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD,
               &whole_file);
}
#else
constexpr const char* line_end = "\n";
using file_offset = off_t;

int open_for_append(const char* path, bool readable)
{
    const int access = readable ? O_RDWR : O_WRONLY;
    return open(path, access | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}
file_offset seek(int file, file_offset offset, int origin) { return lseek(file, offset, origin); }
long long read_some(int file, char* data, unsigned size) { return read(file, data, size); }
long long write_some(int file, const char* data, unsigned size) { return write(file, data, size); }
bool cut_to(int file, file_offset length) { return ftruncate(file, length) == 0; }
int close_file(int file) { return close(file); }

void lock_whole_file(int file)
{
    struct flock whole_file {};
    whole_file.l_type = F_WRLCK;
    whole_file.l_whence = SEEK_SET;
    fcntl(file, F_SETLKW, &whole_file);
}
#endif

std::string cannot_write(const std::string& path, int error)
{
    return "cannot write " + path + ": " + std::strerror(error);
}

// Whether the file holds a last line that has no line end. Only the last
// byte is read, so the cost does not grow with the file.
bool lacks_final_line_end(int file)
{
    const file_offset end = seek(file, 0, SEEK_END);
    if (end <= 0 || seek(file, -1, SEEK_END) < 0) {
        return false;
    }
    char last = '\n';
    return read_some(file, &last, 1) == 1 && last != '\n';
}

// Writes all of `text`; after a failure, cuts away whatever part of it
// reached the file. Returns 0 or the system's error code.
int write_whole(int file, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(text.size() - written, INT_MAX));
        const long long count = write_some(file, text.data() + written, chunk);
        if (count <= 0) {
            const int error = count < 0 ? errno : ENOSPC;
            if (written > 0) {
                // Appends leave the offset at the end of what this run wrote.
                const file_offset reached = seek(file, 0, SEEK_CUR);
                if (reached >= 0) {
                    cut_to(file, reached - static_cast<file_offset>(written));
                }
            }
            return error;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// The record line behind `prefix`, composed in one piece of memory.
std::string compose_record(const char* prefix, const purchase_entry& entry)
{
    std::string line = prefix;
    line.reserve(line.size() + entry.date.size() + entry.car_type.size() + 80);
    line += entry.date;
    line += '\t';
    line += entry.car_type;
    line += '\t';
    line += format_number(entry.odometer);
    line += '\t';
    line += format_number(entry.fuel_quantity);
    line += '\t';
    line += format_number(entry.total_cost);
    line += line_end;
    return line;
}

}  // namespace

std::string record_line(const purchase_entry& entry)
{
    return compose_record("", entry);
}

std::string append_record(const purchase_entry& entry, const std::string& path)
{
    // Reading is needed only to look at the last byte; a file that may be
    // written but not read still takes the line.
    int file = open_for_append(path.c_str(), true);
    const bool readable = file >= 0;
    if (!readable && errno == EACCES) {
        file = open_for_append(path.c_str(), false);
    }
    if (file < 0) {
        return cannot_write(path, errno);
    }
    // Other runs appending at the same time wait until this line is whole:
    // the last byte they look at is never in the middle of a line being
    // written. Where the file system has no locks, the append goes on
    // without one.
    lock_whole_file(file);
    const bool after_line_end = readable && lacks_final_line_end(file);
    const std::string text = compose_record(after_line_end ? line_end : "", entry);
    const int write_error = write_whole(file, text);
    const int close_result = close_file(file);  // which releases the lock
    if (write_error != 0) {
        return cannot_write(path, write_error);
    }
    if (close_result != 0) {
        return cannot_write(path, errno);
    }
    return {};
}
