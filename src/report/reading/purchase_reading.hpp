#pragma once

#include "record_format/calendar_date.hpp"
#include "record_format/record_line.hpp"
#include "slip_rules/plausibility.hpp"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// How a line that is no purchase looks, where one cause may explain many
// such lines: as a spreadsheet's comma-separated file writes one (commas
// and no tab), or as a record line typed with spaces for its tabs.
enum class skipped_look { as_it_is, comma_separated, spaces_for_tabs };
constexpr std::size_t skipped_looks = 3;

// What the report does with each line of the record file: a purchase, or a
// line that is not one and why.
class purchase_visitor {
public:
    purchase_visitor() = default;
    purchase_visitor(const purchase_visitor&) = delete;
    purchase_visitor& operator=(const purchase_visitor&) = delete;
    virtual ~purchase_visitor() = default;

    virtual void purchase(std::uint64_t line_number, const stored_purchase& purchase) = 0;
    // A line that is no purchase, why, and how it looks.
    virtual void skipped(std::uint64_t line_number, const std::string& reason, skipped_look look) = 0;
    // Before the lines of each file: the order its dates are read in.
    virtual void file_begins(date_order /*dates*/) {}
    // A row of a table that holds a purchase of `car_type` on `date` (as
    // typed) but cannot be read (it is handed on as skipped too): the fuel
    // of the car's next stretch is not all known.
    virtual void purchase_lost(std::uint64_t /*line_number*/, std::string_view /*car_type*/,
                               std::string_view /*date*/)
    {
    }
};

// Why a well-formed record is still no purchase to count, or an empty text
// when it is one.
std::string purchase_problem(const stored_purchase& purchase);

// How much of a record file was read.
struct record_extent {
    std::uint64_t bytes = 0;
    std::uint64_t lines = 0;
};

// Reads the record file from `input` and hands each line to `visitor`,
// numbered on after `lines_before` (the lines of the files read before it in
// the same run); blank lines are passed over. Of a date, a line longer than
// a block holds at most `longest_date` bytes (a date the report reads is far
// shorter), or all of it with long_record_line::whole_date. Where
// `decimal_commas`, its numbers take a decimal comma (decimal_commas.hpp).
// Where not `at_file_start`, the input is a part of a file from a line's
// start on.
record_extent read_purchases(std::istream& input, std::size_t longest_date, purchase_visitor& visitor,
                             std::uint64_t lines_before = 0, bool decimal_commas = false, bool at_file_start = true);
