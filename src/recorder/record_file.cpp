#include "recorder/record_file.hpp"

#include "record_format/record_line.hpp"
#include "record_format/text_encoding.hpp"
#include "console/file_path.hpp"
#include "recorder/record_file_access.hpp"
#include "recorder/record_file_waits.hpp"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

using namespace record_file_access;

namespace {

// On Windows a program's lock bars writes to what it covers; the system's
// word for that is only "permission denied".
std::string cannot_write_past_lock(const std::string& path, int error, bool locked)
{
    if (!locked && error == EACCES) {
        return "cannot write " + path + ": another program has locked it";
    }
    return cannot_write(path, error);
}

// The file's first bytes, which tell its encoding: a file saved again by
// Notepad as "Unicode" is UTF-16.
std::string first_bytes_of(int file)
{
    std::string first(64, '\0');
    const long long count = seek(file, 0, SEEK_SET) == 0 ? read_some(file, first.data(), 64) : -1;
    first.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return first;
}

// Whether the file holds a last line that has no line end. Only the last
// bytes are read, so the cost does not grow with the file; a file of no
// more than its byte-order mark holds no line.
bool lacks_final_line_end(int file, std::string_view first_bytes, text_encoding encoding)
{
    using namespace std::string_view_literals;
    const std::string_view line_feed = encoding == text_encoding::utf16_little_endian ? "\n\0"sv
                                       : encoding == text_encoding::utf16_big_endian  ? "\0\n"sv
                                                                                      : "\n"sv;
    const file_offset end = seek(file, 0, SEEK_END);
    const std::size_t mark = is_utf16(encoding) ? 2 : first_bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (end <= static_cast<file_offset>(mark) || seek(file, -static_cast<file_offset>(line_feed.size()), SEEK_END) < 0) {
        return false;
    }
    std::string last(line_feed.size(), '\0');
    return read_some(file, last.data(), static_cast<unsigned>(last.size())) == static_cast<long long>(last.size()) &&
           last != line_feed;
}

// Why a line cannot be added to a file in this encoding, or nothing: one
// written in UTF-8 after text in another would leave the file two encodings
// at once.
std::string unwritable_encoding(const std::string& path, text_encoding encoding)
{
    if (encoding == text_encoding::utf8 || is_utf16(encoding)) {
        return {};
    }
    const std::string what = encoding == text_encoding::utf16_unmarked
                                 ? "it looks like UTF-16 without a byte-order mark, whose byte order cannot be told "
                                   "for sure"
                                 : "it is in " + std::string(name_of(encoding)) + ", which this program does not write";
    return "cannot add to " + path + ": " + what +
           "; save it as UTF-8 (in Notepad: File, Save as, Encoding UTF-8) and record the purchase again";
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

std::string cannot_write(const std::string& path, int error)
{
    std::string text = "cannot write " + path + ": " + std::strerror(error);
    if (error != EACCES && error != EPERM && error != EROFS) {
        return text;
    }
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::status(file_path(path), failed);
    if (std::filesystem::is_regular_file(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        return text + "; it is marked read-only: clear Read-only in its Properties and record the purchase again";
    }
    if (!std::filesystem::exists(status)) {
        return text + "; this folder may not be written: move the programs to a folder of your own, such as "
                      "Documents, and record the purchase there";
    }
    return text;
}

append_refusal append_record(const purchase_entry& entry, const std::string& path, std::ostream& notices)
{
    // The file is opened in binary mode and the line end written out in
    // full, so the last byte can be examined and a failed write cut back to
    // an exact length. Reading is needed only to look at the last byte; a
    // file that may be written but not read still takes the line.
    bool created = false;
    int file = open_when_let_go(path, true, created, notices);
    const bool readable = file >= 0;
    if (!readable && errno == EACCES) {
        file = open_when_let_go(path, false, created, notices);
    }
    if (file < 0 && errno == EBUSY) {
        return {"another program has " + path + " open", true};
    }
    if (file < 0) {
        return {cannot_write(path, errno)};
    }
    // Other runs appending at the same time wait until this line is whole:
    // the last byte they look at is never in the middle of a line being
    // written.
    const bool locked = wait_for_record_lock(file, path, notices);
    const std::string first_bytes = readable ? first_bytes_of(file) : std::string();
    const text_encoding encoding = encoding_of(first_bytes);
    if (std::string refusal = unwritable_encoding(path, encoding); !refusal.empty()) {
        close_file(file);
        return {refusal};
    }
    const bool after_line_end = readable && lacks_final_line_end(file, first_bytes, encoding);
    std::string numbers;
    std::vector<std::string_view> pieces =
        record_line_pieces(after_line_end ? record_line_end : "", entry, numbers);
    std::string in_utf16;
    if (is_utf16(encoding)) {
        std::string line;
        for (const std::string_view piece : pieces) {
            line += piece;
        }
        in_utf16 = utf16_of_utf8(line, encoding == text_encoding::utf16_big_endian);
        pieces = {in_utf16};
    }
    int error = write_whole(file, pieces);
    // The line is on the device before the user is told it is stored; a
    // line that cannot be put there is taken back.
    if (error == 0 && (!flush_to_device(file) || (created && !flush_folder_of(path)))) {
        error = errno;
        cut_back(file, total_size(pieces));
    }
    const int close_result = close_file(file);  // which releases the lock
    if (error != 0) {
        return {cannot_write_past_lock(path, error, locked)};
    }
    if (close_result != 0) {
        return {cannot_write(path, errno)};
    }
    return {};
}
