#include "recorder/record_file.hpp"

#include "record_format/record_line.hpp"
#include "recorder/record_file_access.hpp"
#include "recorder/record_lock.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

using namespace record_file_access;

namespace {

std::string cannot_write(const std::string& path, int error)
{
    return "cannot write " + path + ": " + std::strerror(error);
}

// On Windows a program's lock bars writes to what it covers; the system's
// word for that is only "permission denied".
std::string cannot_write_past_lock(const std::string& path, int error, bool locked)
{
    if (!locked && error == EACCES) {
        return "cannot write " + path + ": another program has locked it";
    }
    return cannot_write(path, error);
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

// Cuts away the `written` bytes this run appended last.
void cut_back(int file, std::size_t written)
{
    // Appends leave the offset at the end of what this run wrote.
    const file_offset reached = seek(file, 0, SEEK_CUR);
    if (written > 0 && reached >= 0) {
        cut_to(file, reached - static_cast<file_offset>(written));
    }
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
            cut_back(file, written);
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

std::size_t total_size(const std::vector<std::string_view>& pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    return size;
}

}  // namespace

std::string append_record(const purchase_entry& entry, const std::string& path, std::ostream& notices)
{
    // The file is opened in binary mode and the line end written out in
    // full, so the last byte can be examined and a failed write cut back to
    // an exact length. Reading is needed only to look at the last byte; a
    // file that may be written but not read still takes the line.
    bool created = false;
    int file = open_for_append(path, true, created);
    const bool readable = file >= 0;
    if (!readable && errno == EACCES) {
        file = open_for_append(path, false, created);
    }
    if (file < 0) {
        return cannot_write(path, errno);
    }
    // Other runs appending at the same time wait until this line is whole:
    // the last byte they look at is never in the middle of a line being
    // written.
    const bool locked = wait_for_record_lock(file, path, notices);
    const bool after_line_end = readable && lacks_final_line_end(file);
    std::string numbers;
    const std::vector<std::string_view> pieces =
        record_line_pieces(after_line_end ? record_line_end : "", entry, numbers);
    int error = write_whole(file, pieces);
    // The line is on the device before the user is told it is stored; a
    // line that cannot be put there is taken back.
    if (error == 0 && (!flush_to_device(file) || (created && !flush_folder_of(path)))) {
        error = errno;
        cut_back(file, total_size(pieces));
    }
    const int close_result = close_file(file);  // which releases the lock
    if (error != 0) {
        return cannot_write_past_lock(path, error, locked);
    }
    if (close_result != 0) {
        return cannot_write(path, errno);
    }
    return {};
}
