#pragma once

#include <cstdint>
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
