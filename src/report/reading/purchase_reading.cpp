/*
 * Turns the lines of a tab-separated record into purchases for a visitor, or into skipped lines
 * with a reason. Each line is first read as it stands, then, if that fails, with decimal commas;
 * only when both give no plausible purchase is a reason chosen and the line's look judged. Lines
 * too long to hold are shrunk before they are read, and the count of fields dropped from them
 * steers the later steps.
 */
#include "reading/purchase_reading.hpp"

#include "reading/decimal_commas.hpp"
#include "reading/line_reader.hpp"
#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

// Gives the first problem found, in the order of the array, or an empty string: an odometer of -5
// with a fuel quantity of 0 is reported as a negative odometer reading.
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
        // Negated so that NaN, which compares false with everything, is caught here too.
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

namespace {

// How a line that is no purchase looks: with commas and no tab, or with no
// tab but spaces between five words or more, the last three numbers.
skipped_look look_of(std::string_view line)
{
    if (line.find('\t') != std::string_view::npos) {
        return skipped_look::as_it_is;
    }
    if (line.find(',') != std::string_view::npos) {
        return skipped_look::comma_separated;
    }
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(" \r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // At the last word the search finds nothing and returns npos; the minimum turns that into
        // the line's end, which also ends the loop.
        const std::size_t end = std::min(line.find_first_of(" \r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    const auto number = [](std::string_view word) {
        double value = 0;
        return read_complete_number(word, value);
    };
    // The size is tested first, since `end() - 3` needs three words. "my car 2024-01-05 100 40 60"
    // has six, the last three numbers, so it counts as spaces for tabs.
    return words.size() >= 5 && std::all_of(words.end() - 3, words.end(), number) ? skipped_look::spaces_for_tabs
                                                                                   : skipped_look::as_it_is;
}

}  // namespace

record_extent read_purchases(std::istream& input, std::size_t longest_date, purchase_visitor& visitor,
                             std::uint64_t lines_before, bool decimal_commas, bool at_file_start)
{
    stored_purchase purchase;
    std::string buffer;
    long_record_line long_line(longest_date);
    record_extent extent;
    const auto take_line = [&](std::uint64_t line_in_file, std::string_view line) {
        // Set before blank lines return, so they count too and later line numbers stay true.
        extent.lines = line_in_file;
        const std::uint64_t line_number = lines_before + line_in_file;
        // Taken before `next_line` moves on, as the count belongs to this line.
        const std::uint64_t fields_not_held = long_line.fields_not_held();
        long_line.next_line();
        // Blank lines, and lines of spaces an editor left (often the
        // last), are passed over.
        if (line.find_first_not_of(" \r") == std::string_view::npos) {
            return;
        }
        std::string problem = read_record_line_padded(line, purchase, fields_not_held);
        if (problem.empty() && is_plausible(purchase)) {
            // The same for every line, however much of it was held.
            purchase.date = purchase.date.substr(0, longest_date);
            visitor.purchase(line_number, purchase);
            return;
        }
        // Tried only on a line held whole.
        if (!problem.empty() && fields_not_held == 0) {
            // A number typed with a decimal comma: in a file of them, read
            // so; else named with what to type.
            bool read = false;
            const std::string with_commas = read_with_decimal_commas(line, decimal_commas, buffer, purchase, read);
            if (read && is_plausible(purchase)) {
                visitor.purchase(line_number, purchase);
                return;
            }
            problem = with_commas.empty() ? problem : with_commas;
        }
        // Still empty where the line was read but its numbers are implausible.
        if (problem.empty()) {
            problem = purchase_problem(purchase);
        }
        visitor.skipped(line_number, problem, fields_not_held == 0 ? look_of(line) : skipped_look::as_it_is);
    };
    extent.bytes = for_each_line(input, take_line,
                                 [&long_line](char* line, std::size_t length) { return long_line.shrink(line, length); },
                                 at_file_start);
    return extent;
}
