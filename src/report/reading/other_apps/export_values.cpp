/*
 * Turns the text of one cell into a number, a day, a date order or a yes or no, allowing for the
 * ways different countries write them. Cells are trimmed and cut to the part that matters, then
 * read_complete_number and read_date do the final parse, so the work here is mainly to tell which
 * mark is the decimal one and where the day ends. Nothing is kept between calls, and text that
 * cannot be read comes back as false or nullopt, not as a zero.
 */
#include "reading/other_apps/export_values.hpp"

#include "reading/other_apps/name_matching.hpp"
#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

bool is_digit(char character)
{
    return character >= '0' && character <= '9';
}

bool is_number_character(char character)
{
    return is_digit(character) || character == '-' || character == '+' || character == '.' || character == ',';
}

// Whether every run of digits after a mark of `mark` is three long: the
// mark groups thousands.
bool groups_thousands(std::string_view text, char mark)
{
    // "1.234.567" passes for '.', "12.50" fails at its two digits, and a text without the mark
    // passes, so callers check that the mark is there.
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
        std::size_t digits = 0;
        while (at + 1 + digits < text.size() && is_digit(text[at + 1 + digits])) {
            ++digits;
        }
        if (digits != 3) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool read_export_number(std::string_view text, char decimal_mark, double& value, exact_decimal& exact)
{
    text = trimmed(text);
    // A currency sign or code on either side.
    while (!text.empty() && !is_number_character(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && !is_number_character(text.back())) {
        text.remove_suffix(1);
    }
    // The bound keeps the copy below inside its 80 characters, as each character read writes one
    // at most.
    if (text.empty() || text.size() > 64) {
        return false;
    }
    char point = decimal_mark;
    const char other = decimal_mark == ',' ? '.' : ',';
    const std::size_t others = static_cast<std::size_t>(std::count(text.begin(), text.end(), other));
    // With a decimal comma, "45.30" has one full stop, no comma and two digits after it, so the
    // stop is the decimal mark; "1.234" stays one thousand two hundred and thirty-four.
    if (others == 1 && text.find(point) == std::string_view::npos && !groups_thousands(text, other)) {
        point = other;
    }
    std::array<char, 80> digits{};
    std::size_t length = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == point) {
            digits[length++] = '.';
        } else if (character == other || character == ' ' || character == '\'') {
            // A grouping mark is dropped only if three digits follow it and each later one like
            // it: "1.234,50" becomes "1234.50", while "1.23,50" is refused.
            if (!groups_thousands(text.substr(index), character)) {
                return false;
            }
        } else if (text.substr(index, 2) == "\xC2\xA0") {
            ++index;  // a no-break space between thousands
        } else {
            digits[length++] = character;
        }
    }
    return read_complete_number(std::string_view(digits.data(), length), value, &exact);
}

std::string_view day_part(std::string_view text)
{
    // Starts at the second character, as the one before must be a digit: "2024-03-05T10:20" is cut
    // to "2024-03-05".
    for (std::size_t index = 1; index < text.size(); ++index) {
        const char before = text[index - 1];
        if ((text[index] == ' ' || text[index] == 'T') && before >= '0' && before <= '9') {
            return text.substr(0, index);
        }
    }
    return text;
}

std::optional<calendar_date> read_export_date(std::string_view text, date_order order)
{
    const date_reading reading = read_date(day_part(trimmed(text)), order);
    if (reading.problem != date_problem::none) {
        return std::nullopt;
    }
    return reading.date;
}

date_order order_of_format(std::string_view format)
{
    format = trimmed(format);
    if (!format.empty() && (format.front() == 'y' || format.front() == 'Y')) {
        return date_order::day_first;  // year first reads the same either way
    }
    // Only a capital M counts as the month, since a small one stands for minutes in such patterns.
    // "MM/dd/yyyy" finds the month at 0 and the day at 3, so month first; a pattern lacking either
    // is day first.
    const std::size_t month = format.find('M');
    const std::size_t day = format.find_first_of("dD");
    return month != std::string_view::npos && day != std::string_view::npos && month < day ? date_order::month_first
                                                                                           : date_order::day_first;
}

std::optional<bool> read_flag(std::string_view text)
{
    if (text.size() == 1 && (text[0] == '0' || text[0] == '1')) {
        return text[0] == '1';
    }
    text = trimmed(text);
    static constexpr std::array<std::string_view, 12> yes{"1",   "true", "yes", "y", "ja", "j",
                                                          "sì",  "si",   "sí",  "tak", "oui", "sim"};
    static constexpr std::array<std::string_view, 10> no{"", "0", "false", "no", "n", "nein", "nie", "non", "não", "nao"};
    for (const std::string_view word : yes) {
        if (same_name(text, word)) {
            return true;
        }
    }
    for (const std::string_view word : no) {
        if (same_name(text, word)) {
            return false;
        }
    }
    // A word in neither list is left for the caller to judge, not taken as a no.
    return std::nullopt;
}
