/*
 * Cuts one record file at line starts, reads the parts at once on threads and joins them in the
 * file's order. The cuts are found first, on the calling thread; each part then fills a log and a
 * line count of its own, so no two threads write the same result. Parts are taken into the target
 * log only after every one was read, so a refusal before that lets the caller read the file whole.
 */
#include "reading/record_file_parts.hpp"

#include "reading/each_on_threads.hpp"
#include "reading/file_part_input.hpp"
#include "reading/purchase_reading.hpp"

#include "console/file_path.hpp"

#include <algorithm>
#include <fstream>
#include <istream>
#include <memory>
#include <vector>

namespace {

// Where the parts start: the file's start, then the start of the line
// after each even cut. A cut with no line end within a megabyte after it
// is left out, so finding the cuts never reads a long line whole.
std::vector<std::uint64_t> part_starts(const std::string& path, std::uint64_t size, std::size_t parts)
{
    std::vector<std::uint64_t> starts{0};
    std::ifstream file(file_path(path), std::ios::binary);
    constexpr std::size_t furthest = std::size_t{1} << 20;
    std::vector<char> buffer(std::size_t{64} << 10);
    for (std::size_t part = 1; part < parts && file; ++part) {
        // From the byte before the cut, so a line that starts at it is cut
        // there.
        std::uint64_t at = std::max(starts.back() + 1, size / parts * part) - 1;
        // Never before the last start found, so the starts strictly rise even where one line spans
        // several cuts.
        file.seekg(static_cast<std::streamoff>(at));
        for (std::size_t looked = 0; looked < furthest && file;) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto count = static_cast<std::size_t>(file.gcount());
            const auto found = std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), '\n');
            if (found != buffer.begin() + static_cast<std::ptrdiff_t>(count)) {
                const std::uint64_t start = at + static_cast<std::uint64_t>(found - buffer.begin()) + 1;
                // A line end that is the file's last byte starts no line, so it makes no part.
                if (start < size) {
                    starts.push_back(start);
                }
                break;
            }
            at += count;
            looked += count;
        }
        // A read that reaches the file's end sets the fail bit, which would end the loop over the
        // cuts.
        file.clear();
    }
    return starts;
}

}  // namespace

std::optional<std::uint64_t> read_record_file_in_parts(const std::string& path, std::uint64_t size, std::size_t parts,
                                                       std::size_t longest_date, bool decimal_commas,
                                                       purchase_log& log, std::uint64_t lines_before)
{
    const std::vector<std::uint64_t> starts = part_starts(path, size, parts);
    if (starts.size() < 2) {
        return std::nullopt;
    }
    std::vector<std::unique_ptr<purchase_log>> logs;
    for (std::size_t part = 0; part < starts.size(); ++part) {
        logs.push_back(log.log_for_part());
        if (!logs.back()) {
            return std::nullopt;
        }
    }
    std::vector<std::uint64_t> lines(starts.size(), 0);
    // Not std::vector<bool>: it packs flags together, so threads setting neighbouring ones would
    // race.
    std::vector<char> read(starts.size(), 0);
    each_on_threads(starts.size(), static_cast<unsigned>(starts.size()), [&](std::size_t part) {
        const std::uint64_t end = part + 1 < starts.size() ? starts[part + 1] : size;
        file_part_input input(path, starts[part], end);
        if (!input.ready()) {
            return;
        }
        std::istream stream(&input);
        // How many lines the earlier parts hold is not known yet, so each part numbers from 0.
        lines[part] = read_purchases(stream, longest_date, *logs[part], 0, decimal_commas, part == 0).lines;
        read[part] = 1;
    });
    if (std::find(read.begin(), read.end(), 0) != read.end()) {
        return std::nullopt;
    }
    std::uint64_t lines_so_far = 0;
    for (std::size_t part = 0; part < starts.size(); ++part) {
        // With 10 lines before the file and 5 in its first part, the second is taken in with 15.
        log.take_part(*logs[part], lines_before + lines_so_far);
        logs[part].reset();
        lines_so_far += lines[part];
    }
    return lines_so_far;
}
