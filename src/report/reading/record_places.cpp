/*
 * Finds the file of a run-wide line number by binary search, which needs files added with
 * `lines_before` never falling.
 */
#include "reading/record_places.hpp"

#include <algorithm>
#include <utility>

void record_places::add_file(std::string name, std::uint64_t lines_before)
{
    files_.push_back({std::move(name), lines_before});
}

std::size_t record_places::file_of(std::uint64_t line) const
{
    // The last file whose lines start before this one.
    const auto after = std::upper_bound(files_.begin(), files_.end(), line,
                                        [](std::uint64_t number, const record_file& each) { return number <= each.lines_before; });
    return after == files_.begin() ? 0 : static_cast<std::size_t>(after - files_.begin()) - 1;
}

std::uint64_t record_places::line_in_file(std::uint64_t line) const
{
    return files_.empty() ? line : line - files_[file_of(line)].lines_before;
}
