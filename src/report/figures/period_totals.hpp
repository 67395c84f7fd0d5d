#pragma once

#include "figures/period_sums.hpp"
#include "record_format/calendar_date.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

enum class period_length { month, year };

// The purchases of each month or year, per car type. Memory grows with the
// periods times the car types, not with the file.
class period_totals {
public:
    explicit period_totals(period_length length) : length_(length) {}

    void add(const calendar_date& date, const stored_purchase& purchase, const purchase_figures& figures);

    // The periods with a purchase, in calendar order.
    std::vector<std::int32_t> periods() const;
    // A period's sums by car index (in order of first appearance in the
    // file), a car type without purchases in it having none.
    const std::vector<period_sums>& cars(std::int32_t period) const { return periods_.at(period); }
    period_length length() const { return length_; }
    // "2026-01" for a month, "2026" for a year.
    std::string period_name(std::int32_t period) const;

private:
    period_length length_;
    // Hashed: the lines of a file come in no order of their dates.
    std::unordered_map<std::int32_t, std::vector<period_sums>> periods_;
};
