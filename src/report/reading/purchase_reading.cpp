#include "reading/purchase_reading.hpp"

#include "reading/line_reader.hpp"

#include <array>
#include <cmath>
#include <utility>

std::string purchase_problem(const stored_purchase& purchase)
{
    if (is_plausible(purchase)) {
        return {};
    }
    using plausibility::implausibly_large;
    const std::array<std::pair<const char*, double>, 3> numbers{{
        {"odometer reading", purchase.odometer},
        {"fuel quantity", purchase.fuel_quantity},
        {"total cost", purchase.total_cost},
    }};
    for (const auto& [name, value] : numbers) {
        if (!(std::fabs(value) < implausibly_large)) {
            return std::string("the ") + name + " is 1e300 or more";
        }
        if (value < 0) {
            return std::string("the ") + name + " is negative";
        }
    }
    if (purchase.fuel_quantity == 0) {
        return "the fuel quantity is 0";
    }
    return {};
}

record_extent read_purchases(std::istream& input, std::size_t longest_date, purchase_visitor& visitor,
                             std::uint64_t lines_before)
{
    stored_purchase purchase;
    long_record_line long_line(longest_date);
    record_extent extent;
    const auto take_line = [&](std::uint64_t line_in_file, std::string_view line) {
        extent.lines = line_in_file;
        const std::uint64_t line_number = lines_before + line_in_file;
        const std::uint64_t fields_not_held = long_line.fields_not_held();
        long_line.next_line();
        if (line.empty() || line == "\r") {
            return;
        }
        std::string problem = read_record_line_padded(line, purchase, fields_not_held);
        if (problem.empty() && is_plausible(purchase)) {
            // The same for every line, however much of it was held.
            purchase.date = purchase.date.substr(0, longest_date);
            visitor.purchase(line_number, purchase);
            return;
        }
        if (problem.empty()) {
            problem = purchase_problem(purchase);
        }
        const bool comma_separated = line.find('\t') == std::string_view::npos && fields_not_held == 0 &&
                                     line.find(',') != std::string_view::npos;
        visitor.skipped(line_number, problem, comma_separated);
    };
    extent.bytes = for_each_line(input, line_ends::line_feed, take_line,
                                 [&long_line](char* line, std::size_t length) { return long_line.shrink(line, length); });
    return extent;
}
