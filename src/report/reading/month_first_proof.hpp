#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// A record file's dates prove it typed month first when some of them read
// only month first (12/31/2007) and none reads only day first
// (31/12/2007); a file whose dates read both ways, or only one way
// throughout (03/04/2007), proves nothing. What proves it: the first date
// that reads only month first, and its line in the file.
struct month_first_proof {
    std::uint64_t line = 0;
    std::string date;
};

// Reads the dates of the purchases in `file` from where it stands, up to
// the first that reads only day first, and says whether they prove month
// first. Leaves the file where it stopped.
std::optional<month_first_proof> prove_month_first(std::istream& file, std::size_t longest_date);
