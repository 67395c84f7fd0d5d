// Reads any bytes as a record file: every line that is not blank (nor of
// spaces alone) is one purchase with plausible values or one named skip,
// in order, and each line reads as its plain twin reads it, one tab and one
// character at a time, whatever bytes follow it.
#include "fuzz_check.hpp"
#include "plain_twins.hpp"
#include "reading/purchase_reading.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lines that are not blank, by number, split independently of the
// reader under test.
std::vector<std::string_view> lines_of(std::string_view content)
{
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        lines.push_back(content.substr(0, end));
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

class checking_visitor final : public purchase_visitor {
public:
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        seen.push_back(line_number);
        FUZZ_CHECK(purchase.date.find('\t') == std::string_view::npos);
        FUZZ_CHECK(purchase.car_type.find('\t') == std::string_view::npos);
        for (const double value : {purchase.odometer, purchase.fuel_quantity, purchase.total_cost}) {
            FUZZ_CHECK(std::isfinite(value) && value >= 0 && value < 1e300);
        }
        FUZZ_CHECK(purchase.fuel_quantity > 0);
    }
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look /*look*/) override
    {
        seen.push_back(line_number);
        FUZZ_CHECK(!reason.empty() && reason.find('\n') == std::string::npos);
    }

    std::vector<std::uint64_t> seen;
};

bool same_exact(const exact_decimal& one, const exact_decimal& other)
{
    return one.held == other.held && (!one.held || (one.units == other.units && one.scale == other.scale));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::istringstream input(content);
    checking_visitor visitor;
    FUZZ_CHECK(read_purchases(input, long_record_line::whole_date, visitor).bytes == size);
    const std::vector<std::string_view> lines = lines_of(content);
    std::vector<std::uint64_t> expected;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].find_first_not_of(" \r") != std::string_view::npos) {
            expected.push_back(index + 1);
        }
    }
    FUZZ_CHECK(visitor.seen == expected);

    // Each line against its twin, followed by bytes that may be read.
    for (const std::string_view line : lines) {
        const std::string padded = std::string(line) + std::string(16, size % 2 == 0 ? '7' : '\t');
        stored_purchase fast;
        stored_purchase plain;
        const std::string problem = read_record_line_padded(std::string_view(padded).substr(0, line.size()), fast);
        FUZZ_CHECK(problem == plain_record_line(line, plain));
        if (!problem.empty()) {
            continue;
        }
        FUZZ_CHECK(fast.date == plain.date && fast.car_type == plain.car_type);
        for (const auto& [one, other] : {std::pair{fast.odometer, plain.odometer},
                                         std::pair{fast.fuel_quantity, plain.fuel_quantity},
                                         std::pair{fast.total_cost, plain.total_cost}}) {
            FUZZ_CHECK(std::memcmp(&one, &other, sizeof one) == 0);
        }
        FUZZ_CHECK(same_exact(fast.exact_odometer, plain.exact_odometer));
        FUZZ_CHECK(same_exact(fast.exact_fuel_quantity, plain.exact_fuel_quantity));
        FUZZ_CHECK(same_exact(fast.exact_total_cost, plain.exact_total_cost));
    }
    return 0;
}
