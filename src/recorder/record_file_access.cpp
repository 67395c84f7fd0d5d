#include "recorder/record_file_access.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace record_file_access {

#ifdef _WIN32

namespace {

constexpr int read_and_write = _O_RDWR;
constexpr int write_only = _O_WRONLY;
constexpr int create_new = _O_CREAT | _O_EXCL;

int open_with(const std::string& path, int flags)
{
    const int file = _open(path.c_str(), flags | _O_APPEND | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    // The C library says only "permission denied" for a file another program
    // has open without sharing it.
    if (file < 0 && errno == EACCES && _doserrno == ERROR_SHARING_VIOLATION) {
        errno = EBUSY;
    }
    return file;
}

HANDLE handle_of(int file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(file));
}

}  // namespace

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

bool flush_to_device(int file)
{
    if (FlushFileBuffers(handle_of(file)) || GetLastError() == ERROR_INVALID_HANDLE ||
        GetLastError() == ERROR_INVALID_FUNCTION) {
        return true;
    }
    errno = EIO;
    return false;
}

// NTFS keeps its names in its journal: a new name needs no flush of its own.
bool flush_folder_of(const std::string&) { return true; }
int close_file(int file) { return _close(file); }

// A lock on Windows bars every other process from the bytes it covers, so
// runs lock one byte far past any end a record file reaches, never the
// lines: a run that goes ahead without the lock can still append. A program
// that locks the whole file covers that byte too, and so does a run of an
// earlier version of this program, which locked the whole file.
bool try_lock_records(int file)
{
    OVERLAPPED far_past_the_end{};
    far_past_the_end.Offset = MAXDWORD - 1;
    far_past_the_end.OffsetHigh = 0x7fffffff;
    return LockFileEx(handle_of(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &far_past_the_end) != 0 ||
           GetLastError() != ERROR_LOCK_VIOLATION;
}

#else

namespace {

constexpr int read_and_write = O_RDWR;
constexpr int write_only = O_WRONLY;
constexpr int create_new = O_CREAT | O_EXCL;

int open_with(const std::string& path, int flags)
{
    return open(path.c_str(), flags | O_APPEND | O_CLOEXEC, 0666);
}

// Nothing to put on a device: a terminal, a pipe, /dev/null.
bool nothing_to_flush(int error)
{
    return error == EINVAL || error == EROFS;
}

}  // namespace

file_offset seek(int file, file_offset offset, int origin) { return lseek(file, static_cast<off_t>(offset), origin); }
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
bool cut_to(int file, file_offset length) { return ftruncate(file, static_cast<off_t>(length)) == 0; }

bool flush_to_device(int file)
{
#if defined(__APPLE__)
    return fsync(file) == 0 || nothing_to_flush(errno);
#else
    return fdatasync(file) == 0 || nothing_to_flush(errno);
#endif
}

bool flush_folder_of(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return true;  // a folder that cannot be opened cannot be flushed either
    }
    const bool flushed = fsync(handle) == 0 || nothing_to_flush(errno);
    const int error = errno;
    close(handle);
    errno = error;
    return flushed;
}
int close_file(int file) { return close(file); }

// POSIX locks only advise: the whole file is locked, as other programs that
// respect such locks expect, and a run that goes ahead without it can still
// append.
bool try_lock_records(int file)
{
    struct flock whole_file {};
    whole_file.l_type = F_WRLCK;
    whole_file.l_whence = SEEK_SET;
    return fcntl(file, F_SETLK, &whole_file) == 0 || (errno != EACCES && errno != EAGAIN);
}

#endif

int open_for_append(const std::string& path, bool readable, bool& created)
{
    const int access = readable ? read_and_write : write_only;
    while (true) {
        const int file = open_with(path, access);
        if (file >= 0 || errno != ENOENT) {
            created = false;
            return file;
        }
        // Missing: made here, unless another run makes it first.
        const int made = open_with(path, access | create_new);
        if (made >= 0 || errno != EEXIST) {
            created = made >= 0;
            return made;
        }
    }
}

}  // namespace record_file_access
