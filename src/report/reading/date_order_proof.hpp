#pragma once

#include "record_format/calendar_date.hpp"

#include <cstdint>
#include <string>

// A file's dates prove an order when some of them read only in that order
// (12/31/2007 only month first) and none reads only in the other
// (31/12/2007); a file whose dates read both ways, or only one way
// throughout (03/04/2007), proves nothing. A record file is read day first
// unless its dates prove it month first; an export in the order its app
// writes unless its dates prove the other (a file a spreadsheet saved
// again). What proves it: the first date that reads only so, and its line
// in the file.
struct date_order_proof {
    date_order order = date_order::month_first;
    std::uint64_t line = 0;
    std::string date;
};
