/*
 * Works on record lines of five tab-separated fields, whose last three are numbers. One function
 * decides from the start of a file whether its numbers are written with decimal commas; its answer
 * is meant for the other, which either rewrites a line with points and parses it, or words a
 * message about the first such number. Both split lines and recognise numbers with the same two
 * helpers, so they agree on what counts.
 */
#include "reading/decimal_commas.hpp"

#include "console/terminal_text.hpp"
#include "record_format/number_advice.hpp"
#include "record_format/number_text_form.hpp"

#include <array>
#include <vector>

namespace {

// In the order of fields 2 to 4 of a line, so field `index` has its name at `index - 2`.
constexpr std::array<const char*, 3> number_names{"odometer reading", "fuel quantity", "total cost"};

// The fields of a line of five apart by tabs; fewer or more: none.
std::vector<std::string_view> five_fields(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        // A sixth field already proves the line has too many, so the rest of a long line is not
        // split.
        if (tab == std::string_view::npos || fields.size() > 5) {
            break;
        }
        start = tab + 1;
    }
    return fields.size() == 5 ? fields : std::vector<std::string_view>{};
}

// Digits, a comma, digits: a number with a decimal comma.
bool has_decimal_comma(std::string_view number)
{
    const std::size_t comma = number.find(',');
    // "12,5" goes on to the number check; ",5", "12," and "1,234,567" stop here.
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == number.size() ||
        number.find(',', comma + 1) != std::string_view::npos) {
        return false;
    }
    double value = 0;
    // The point and exponent are looked for in the text as typed, so "1,5e3" is refused even if it
    // would read as a number once its comma is a point.
    return read_complete_number(std::string(number.substr(0, comma)) + '.' + std::string(number.substr(comma + 1)),
                                value) &&
           number.find_first_of(".eE") == std::string_view::npos;
}

}  // namespace

bool takes_decimal_commas(std::string_view head)
{
    std::size_t commas = 0;
    for (std::size_t start = 0; start < head.size();) {
        const std::size_t end = std::min(head.find('\n', start), head.size());
        const std::vector<std::string_view> fields = five_fields(head.substr(start, end - start));
        for (std::size_t index = 2; index < fields.size(); ++index) {
            // One point in a number field settles it for the whole head, whatever commas were
            // counted before. Lines without exactly five fields have no say.
            if (fields[index].find('.') != std::string_view::npos) {
                return false;
            }
            commas += has_decimal_comma(fields[index]) ? 1U : 0U;
        }
        start = end + 1;
    }
    return commas > 0;
}

std::string read_with_decimal_commas(std::string_view line, bool decimal_commas, std::string& buffer,
                                     stored_purchase& purchase, bool& read)
{
    read = false;
    const std::vector<std::string_view> fields = five_fields(line);
    if (fields.empty()) {
        return {};
    }
    if (decimal_commas) {
        buffer.assign(fields[0]);
        buffer += '\t';
        buffer += fields[1];
        for (std::size_t index = 2; index < 5; ++index) {
            std::string number(fields[index]);
            if (has_decimal_comma(number)) {
                number[number.find(',')] = '.';
            }
            buffer += '\t';
            buffer += number;
        }
        // An empty text from the parser means success. Its reason for a failure is dropped here,
        // so the caller learns of one only from `read`.
        read = read_record_line(buffer, purchase).empty();
        return {};
    }
    for (std::size_t index = 2; index < 5; ++index) {
        if (has_decimal_comma(fields[index])) {
            const std::string_view number = fields[index];
            const std::size_t comma = number.find(',');
            // For "12,5" the advice gets "12" and ",5", the comma staying with the second part.
            return std::string("the ") + number_names[index - 2] + " " + quoted_value(number) + " is not a number" +
                   comma_advice(std::string(number.substr(0, comma)), std::string(number.substr(comma)),
                                number_names[index - 2]);
        }
    }
    return {};
}
