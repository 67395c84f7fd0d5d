#pragma once

// Plain twins of the report's readers that do their work many bytes at a
// time: written for clarity, not speed, so that tests and fuzz targets can
// check the fast ones against them.

#include "record_format/number_text_form.hpp"
#include "record_format/record_line.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A record line read one tab at a time, its numbers by the general reader:
// the twin of read_record_line and read_record_line_padded. Returns why the
// line is no record, or an empty text.
inline std::string plain_record_line(std::string_view line, stored_purchase& purchase)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    if (fields.size() != 5) {
        return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") + ", not 5";
    }
    const char* names[] = {"odometer reading", "fuel quantity", "total cost"};
    double* values[] = {&purchase.odometer, &purchase.fuel_quantity, &purchase.total_cost};
    exact_decimal* exacts[] = {&purchase.exact_odometer, &purchase.exact_fuel_quantity, &purchase.exact_total_cost};
    for (std::size_t index = 0; index < 3; ++index) {
        if (!read_complete_number(fields[2 + index], *values[index], exacts[index])) {
            return std::string("the ") + names[index] + " is not a number";
        }
    }
    purchase.date = fields[0];
    purchase.car_type = fields[1];
    return {};
}

// How many records a comma-separated text holds, read one character at a
// time: a quote that opens a field runs to the quote that closes it (two
// quotes in a row are one), line ends inside it belong to it; a record of
// several lines whose quote is still open past `longest_quoted` bytes ends
// at its line's end. Lines end as the text's first line end tells, after
// `first_line` lines passed over; from the record that starts on line
// `switch_line` (counted from 1) on, fields split at `then_separator`, as
// a reader splits a file once its first line of several fields told it the
// separator a spreadsheet saved it with. The twin of the CSV tokenizer with
// the line reader; blank records count.
inline std::uint64_t plain_record_count(std::string_view text, char separator, std::size_t longest_quoted,
                                        std::uint64_t first_line = 0, std::uint64_t switch_line = 0,
                                        char then_separator = ',')
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    // The lines, as the first line end tells.
    const std::size_t first = text.find_first_of("\r\n");
    const bool bare_return = first != std::string_view::npos && text[first] == '\r' &&
                             (first + 1 == text.size() || text[first + 1] != '\n');
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(bare_return ? '\r' : '\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!bare_return && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    std::uint64_t records = 0;
    std::size_t record_size = 0;
    bool in_quotes = false;
    bool field_start = true;
    bool after_closing = false;
    for (auto index = static_cast<std::size_t>(first_line); index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (switch_line != 0 && index + 1 == switch_line && record_size == 0) {
            separator = then_separator;
        }
        record_size += line.size() + (in_quotes ? 1 : 0);
        for (std::size_t at = 0; at < line.size(); ++at) {
            const char character = line[at];
            if (in_quotes) {
                if (character == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        ++at;
                    } else {
                        in_quotes = false;
                        after_closing = true;
                    }
                }
            } else if (character == separator) {
                field_start = true;
                after_closing = false;
            } else if (character == '"' && field_start && !after_closing) {
                in_quotes = true;
                field_start = false;
            } else if (character != ' ') {
                field_start = false;
            }
        }
        if (in_quotes && record_size < longest_quoted && index + 1 < lines.size()) {
            continue;
        }
        ++records;
        record_size = 0;
        in_quotes = false;
        field_start = true;
        after_closing = false;
    }
    return records;
}
