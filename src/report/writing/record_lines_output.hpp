#pragma once

#include "figures/problem_sink.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/purchase_reading.hpp"
#include "reading/record_places.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Every purchase read as a line of the record file (--as-record-lines), so
// a history kept in another app can begin the recorder's file: oldest
// first, dates day first, readings to the tenth of a kilometre, litres to
// the hundredth, the cost as given. Lines that are no purchase go to
// `problems` as the report names them.
class record_lines_output final : public purchase_visitor {
public:
    explicit record_lines_output(problem_sink& problems) : problems_(problems) {}

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override;
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look look) override
    {
        problems_.skipped(line_number, reason, look);
    }
    void file_begins(date_order dates) override { dates_ = dates; }

    // Writes the lines to `output`; and to `errors`, in one sentence each,
    // the purchases whose marks a record line cannot hold and the car types
    // of several words, written with `_` for each space as the recorder
    // takes them.
    void write(std::ostream& output, std::ostream& errors, const record_places& places);

private:
    struct record {
        std::int32_t day = 0;
        std::uint64_t line_number = 0;
        std::string text;
        fill_mark fill = fill_mark::full;
        // Whether its cost and its fuel are known; a record line holds 0 for
        // one that is not.
        bool cost_known = true;
        bool fuel_known = true;
    };

    problem_sink& problems_;
    date_order dates_ = date_order::day_first;
    std::int32_t last_day_ = 0;
    std::vector<record> records_;
    // The car types written otherwise than read, as read, in order.
    std::vector<std::string> joined_car_types_;
};
