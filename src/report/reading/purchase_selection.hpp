#pragma once

#include "record_format/calendar_date.hpp"

#include <optional>

// Which purchases the outputs count: all, or, when dates are read, those
// dated within a range (the first and the last day included).
struct purchase_selection {
    bool reads_dates = false;
    // Dates read only for what they show in passing (the changes below the
    // summary): a date not read is no problem to name, and no file's dates
    // are proven month first for it.
    bool dates_in_passing = false;
    date_order order = date_order::day_first;
    std::optional<calendar_date> from;
    std::optional<calendar_date> to;
    // Every purchase a full fill and every reading as typed: no purchase is
    // judged a slip.
    bool as_recorded = false;

    bool has_range() const { return from || to; }
    bool selects(const calendar_date& date) const
    {
        return (!from || date.key() >= from->key()) && (!to || date.key() <= to->key());
    }
};
