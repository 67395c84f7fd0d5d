#include "export_fields.hpp"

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

void split_fields(std::string_view row, char separator, std::vector<std::string_view>& fields,
                  std::string& unquoted)
{
    fields.clear();
    unquoted.clear();
    // Never grows past the row, so the views into it stay valid.
    unquoted.reserve(row.size());
    std::size_t position = 0;
    for (;;) {
        while (position < row.size() && row[position] == ' ') {
            ++position;
        }
        if (position < row.size() && row[position] == '"') {
            const std::size_t start = position + 1;
            std::size_t close = row.find('"', start);
            std::string_view field;
            if (close == std::string_view::npos || close + 1 >= row.size() || row[close + 1] != '"') {
                field = row.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start);
            } else {
                // A doubled quote: the field is copied without it.
                const std::size_t first = unquoted.size();
                std::size_t from = start;
                while (close != std::string_view::npos && close + 1 < row.size() && row[close + 1] == '"') {
                    unquoted.append(row.substr(from, close + 1 - from));
                    from = close + 2;
                    close = row.find('"', from);
                }
                unquoted.append(row.substr(from, close == std::string_view::npos ? std::string_view::npos
                                                                                   : close - from));
                field = std::string_view(unquoted).substr(first);
            }
            fields.push_back(trimmed(field));
            if (close == std::string_view::npos) {
                return;
            }
            position = row.find(separator, close + 1);
        } else {
            const std::size_t next = row.find(separator, position);
            fields.push_back(trimmed(row.substr(position, next == std::string_view::npos ? std::string_view::npos
                                                                                        : next - position)));
            position = next;
        }
        if (position == std::string_view::npos) {
            return;
        }
        ++position;
    }
}
