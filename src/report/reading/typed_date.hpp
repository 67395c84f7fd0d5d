#pragma once

#include "record_format/calendar_date.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// A purchase's date as typed, in eight bytes, so that a log of many
// purchases holds each one's date without a string: a date made of three
// runs of digits of at most four each (13/09/15, 2026-01-10) is held as its
// runs, their lengths and the separator, from which its text comes back
// exactly and which read in either order; any other text (a date typed in
// words, a slip) is kept whole in a pool of such texts beside the log.
class typed_date {
public:
    typed_date() = default;

    // Holds `text`, in `pool` where it is no date of three runs. The pool
    // holds at most 4 GiB: a text past that is kept as far as it fits.
    static typed_date of(std::string_view text, std::string& pool);

    // The text as typed; `buffer` holds it where it is made from its runs.
    std::string_view text(const std::string& pool, std::string& buffer) const;
    // The day it names, read in `order` as read_date reads its text.
    date_reading read(date_order order, const std::string& pool) const;
    // Whether it is written as ISO 8601 writes a day: 2026-01-10.
    bool is_iso_day() const;

private:
    explicit typed_date(std::uint64_t bits) : bits_(bits) {}
    bool in_pool() const { return (bits_ & 1U) != 0; }
    date_parts parts() const;

    std::uint64_t bits_ = 0;
};
