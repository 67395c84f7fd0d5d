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

// A record of a comma-separated text as the plain twin reads it.
struct plain_record {
    std::uint64_t line = 0;
    std::vector<std::string> fields;
};

// The records of a comma-separated text, read one character at a time from
// its lines: the twin of csv_tokenizer. Lines end as the text's first line
// end tells (a line feed, a carriage return before it dropped, or a bare
// carriage return); a field that starts with a quote (after spaces) runs to
// the quote that closes it (two quotes in a row are one), the line ends
// inside it are line feeds of it, and text after it is kept; the spaces and
// tabs around each field are dropped; a field holds at most
// `longest_field` bytes, a record `longest_record` and `most_fields`
// fields; a quote left open at the end ends its record there.
inline std::vector<plain_record> plain_csv_records(std::string_view text, char separator, std::size_t longest_field,
                                                   std::size_t longest_record, std::size_t most_fields)
{
    const std::size_t first = text.find_first_of("\r\n");
    const bool bare_return = first != std::string_view::npos && text[first] == '\r' &&
                             (first + 1 == text.size() || text[first + 1] != '\n');
    // Each line, and whether a line end ends it.
    std::vector<std::pair<std::string_view, bool>> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(bare_return ? '\r' : '\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!bare_return && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line, end != std::string_view::npos);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    std::vector<plain_record> records;
    plain_record record;
    std::string field;
    std::size_t held = 0;  // of the record's text
    bool quoted = false;   // inside a quoted field
    bool at_start = true;  // of a field, before any byte but spaces
    bool just_closed = false;
    const auto add = [&](char character) {
        if (field.size() < longest_field && held < longest_record) {
            field += character;
            ++held;
        }
    };
    const auto trim = [](const std::string& text_of_field) {
        const std::size_t begin = text_of_field.find_first_not_of(" \t");
        const std::size_t end = text_of_field.find_last_not_of(" \t");
        return begin == std::string::npos ? std::string() : text_of_field.substr(begin, end - begin + 1);
    };
    const auto end_field = [&] {
        record.fields.push_back(trim(field));
        field.clear();
        at_start = true;
        just_closed = false;
    };
    bool open = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!open) {
            record = plain_record{index + 1, {}};
            held = 0;
            open = true;
        }
        for (const char character : lines[index].first) {
            if (quoted) {
                if (character == '"') {
                    quoted = false;
                    just_closed = true;
                } else {
                    add(character);
                }
            } else if (just_closed && character == '"') {
                add('"');  // a doubled quote
                quoted = true;
                just_closed = false;
            } else if (character == separator) {
                if (record.fields.size() + 1 < most_fields) {
                    end_field();
                } else {
                    at_start = true;
                    just_closed = false;
                }
            } else if (at_start && character == ' ') {
                continue;
            } else if (at_start && character == '"') {
                quoted = true;
                at_start = false;
            } else {
                add(character);
                at_start = false;
                just_closed = false;
            }
        }
        if (quoted) {
            if (lines[index].second) {
                add('\n');
            }
            continue;
        }
        end_field();
        records.push_back(record);
        open = false;
    }
    if (open) {
        end_field();
        records.push_back(record);
    }
    return records;
}
