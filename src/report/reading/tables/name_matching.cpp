/*
 * Compares names byte by byte and folds only A to Z, so accented letters in UTF-8 match only in
 * the same case.
 */
#include "reading/tables/name_matching.hpp"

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
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    };
    for (std::size_t index = 0; index < one.size(); ++index) {
        if (lower(one[index]) != lower(other[index])) {
            return false;
        }
    }
    return true;
}

bool starts_with_name(std::string_view name, std::string_view start)
{
    // The size test comes first, as same_name() needs equal lengths; an empty `start` fits any
    // name.
    return name.size() >= start.size() && same_name(name.substr(0, start.size()), start);
}
