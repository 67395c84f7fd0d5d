#include "purchase_reading.hpp"

#include "line_reader.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace {

// No real purchase comes near it; versions of the recorder that stored
// failed input wrote the largest double, 1.79769e+308.
constexpr double implausibly_large = 1e300;

}  // namespace

std::string purchase_problem(const stored_purchase& purchase)
{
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

std::uint64_t read_purchases(std::istream& input, std::uint64_t byte_limit, std::size_t longest_date,
                             purchase_visitor& visitor)
{
    stored_purchase purchase;
    long_record_line long_line(longest_date);
    const auto take_line = [&](std::uint64_t line_number, std::string_view line) {
        const std::uint64_t fields_not_held = long_line.fields_not_held();
        long_line.next_line();
        if (line.empty() || line == "\r") {
            return;
        }
        std::string problem = read_record_line(line, purchase, fields_not_held);
        if (problem.empty()) {
            problem = purchase_problem(purchase);
        }
        // The same for every line, however much of it was held.
        purchase.date = purchase.date.substr(0, longest_date);
        if (problem.empty()) {
            visitor.purchase(line_number, purchase);
        } else {
            visitor.skipped(line_number, problem);
        }
    };
    return for_each_line(input, byte_limit, take_line,
                         [&long_line](char* line, std::size_t length) { return long_line.shrink(line, length); });
}
