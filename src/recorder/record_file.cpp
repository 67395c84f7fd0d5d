#include "record_file.hpp"

#include "record_line.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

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
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using file_offset = long long;

int open_for_append(const char* path, bool readable)
{
    const int access = readable ? _O_RDWR : _O_WRONLY;
    return _open(path, access | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
file_offset seek(int file, file_offset offset, int origin) { return _lseeki64(file, offset, origin); }
long long read_some(int file, char* data, unsigned size) { return _read(file, data, size); }

// Windows has no gathering write: the pieces are joined and written whole.
long long write_some(int file, const std::vector<std::string_view>& pieces)
{
    std::string joined;
    for (const std::string_view piece : pieces) {
        joined += piece;
    }
    const auto size = static_cast<unsigned>(std::min<std::size_t>(joined.size(), INT_MAX));
    return _write(file, joined.data(), size);
}
bool cut_to(int file, file_offset length) { return _chsize_s(file, length) == 0; }
int close_file(int file) { return _close(file); }

void lock_whole_file(int file)
{
    OVERLAPPED whole_file{};
    LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(file)), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD,
               &whole_file);
}
#else
using file_offset = off_t;

int open_for_append(const char* path, bool readable)
{
    const int access = readable ? O_RDWR : O_WRONLY;
    return open(path, access | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}
file_offset seek(int file, file_offset offset, int origin) { return lseek(file, offset, origin); }
long long read_some(int file, char* data, unsigned size) { return read(file, data, size); }

// One gathering write: the pieces go to the file in a single system call,
// straight from where they lie.
long long write_some(int file, const std::vector<std::string_view>& pieces)
{
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        vectors.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
    }
    return writev(file, vectors.data(), static_cast<int>(vectors.size()));
}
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

// Writes all of the pieces; after a failure, cuts away whatever part of them
// reached the file. Returns 0 or the system's error code.
int write_whole(int file, std::vector<std::string_view> pieces)
{
    std::size_t written = 0;
    while (!pieces.empty()) {
        const long long count = write_some(file, pieces);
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
        // A short write leaves the rest of the pieces for the next one.
        auto left = static_cast<std::size_t>(count);
        while (!pieces.empty() && left >= pieces.front().size()) {
            left -= pieces.front().size();
            pieces.erase(pieces.begin());
        }
        if (!pieces.empty()) {
            pieces.front().remove_prefix(left);
        }
    }
    return 0;
}

}  // namespace

std::string append_record(const purchase_entry& entry, const std::string& path)
{
    // The file is opened in binary mode and the line end written out in
    // full, so the last byte can be examined and a failed write cut back to
    // an exact length.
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
    std::string numbers;
    const int write_error = write_whole(file, record_line_pieces(after_line_end ? record_line_end : "", entry, numbers));
    const int close_result = close_file(file);  // which releases the lock
    if (write_error != 0) {
        return cannot_write(path, write_error);
    }
    if (close_result != 0) {
        return cannot_write(path, errno);
    }
    return {};
}
