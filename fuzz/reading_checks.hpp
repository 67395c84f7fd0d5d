#pragma once

#include "fuzz_check.hpp"
#include "reading/purchase_reading.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every reader of exports and sheets must keep to, whatever bytes it
// reads: each purchase handed on plausible, of a car, and named by a line
// of the input; each skip named in one line; each row lost of a car.
class checking_visitor final : public purchase_visitor {
public:
    explicit checking_visitor(std::uint64_t lines) : lines_(lines) {}
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(is_plausible(purchase));
        // A date that is no day (or none) is handed on as typed: the report
        // counts the purchase in every figure but periods.
        FUZZ_CHECK(!purchase.car_type.empty());
        ++purchases;
    }
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look /*look*/) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(!reason.empty() && reason.find_first_of("\r\n") == std::string::npos);
        ++skips;
    }
    void purchase_lost(std::uint64_t line_number, std::string_view car_type) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(!car_type.empty());
    }

    std::uint64_t purchases = 0;
    std::uint64_t skips = 0;

private:
    std::uint64_t lines_;
};

// The lines of the input, however they end.
inline std::uint64_t line_count(std::string_view content)
{
    std::uint64_t lines = 1;
    for (std::size_t index = 0; index < content.size(); ++index) {
        lines += content[index] == '\n' || (content[index] == '\r' && (index + 1 == content.size() ||
                                                                       content[index + 1] != '\n'));
    }
    return lines;
}
