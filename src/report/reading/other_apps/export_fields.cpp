/*
 * Cuts a row into fields in one pass from left to right, and holds the trimming and ASCII
 * case-folding helpers for names. Each turn of the splitting loop takes one quoted or bare field,
 * trims it and then stands on the separator after it or at the row's end. Bytes are copied to the
 * shared buffer only for fields with doubled quotes.
 */
#include "reading/other_apps/export_fields.hpp"

#include "reading/other_apps/byte_search.hpp"

#include <cstddef>

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool same_name(std::string_view one, std::string_view other)
{
    if (one.size() != other.size()) {
        return false;
    }
    for (std::size_t index = 0; index < one.size(); ++index) {
        const auto lower = [](char character) {
            return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        };
        if (lower(one[index]) != lower(other[index])) {
            return false;
        }
    }
    return true;
}

bool starts_with_name(std::string_view name, std::string_view start)
{
    return name.size() >= start.size() && same_name(name.substr(0, start.size()), start);
}

// An empty row gives one empty field, and a separator at the row's end gives an empty last field.
bool split_fields(std::string_view row, char separator, std::vector<std::string_view>& fields,
                  std::string& unquoted, std::size_t most_fields)
{
    fields.clear();
    unquoted.clear();
    // Fields are short: a loop over their bytes beats a search per field.
    const char* position = row.data();
    const char* const end = row.data() + row.size();
    for (;;) {
        // Skips spaces but not tabs, since a tab may be the separator and would then mark an empty
        // field.
        while (position != end && *position == ' ') {
            ++position;
        }
        const char* field_end = position;
        if (position != end && *position == '"') {
            const char* const start = position + 1;
            const char* close = byte_search::first_of(start, end, '"');
            std::string_view field(start, static_cast<std::size_t>(close - start));
            if (close + 1 < end && close[1] == '"') {
                // A doubled quote: the field is copied without it. The copy
                // never grows past the row, so the views into it stay valid.
                unquoted.reserve(row.size());
                // Several fields of a row may share the buffer, so this one's view begins where
                // the earlier ones stop.
                const std::size_t first = unquoted.size();
                const char* from = start;
                while (close + 1 < end && close[1] == '"') {
                    // Copies up to and including the first quote of the pair, then steps over the
                    // second: "5"" pipe" becomes 5" pipe.
                    unquoted.append(from, close + 1);
                    from = close + 2;
                    close = byte_search::first_of(from, end, '"');
                }
                unquoted.append(from, close);
                field = std::string_view(unquoted).substr(first);
            }
            field = trimmed(field);
            // Built in place: a copy through memory stalls the processor.
            fields.emplace_back(field.data(), field.size());
            // The unclosed field has already been added, so the caller sees it even when the
            // result is false.
            if (close == end) {
                return false;
            }
            // Whatever stands between the closing quote and the separator is dropped: "a"b,c gives
            // a and c.
            field_end = byte_search::first_of(close + 1, end, separator);
        } else {
            field_end = byte_search::first_of(position, end, separator);
            const std::string_view field =
                trimmed(std::string_view(position, static_cast<std::size_t>(field_end - position)));
            fields.emplace_back(field.data(), field.size());
        }
        if (field_end == end) {
            return true;
        }
        if (fields.size() >= most_fields) {
            // A doubled quote adds two and leaves the parity alone, so an odd count means a quote
            // is still open.
            return !byte_search::odd_count(field_end, end, '"');
        }
        position = field_end + 1;
    }
}
