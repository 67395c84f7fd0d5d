/*
 * Builds the closing hints of the dialogue's refusal messages from text that could not be taken as
 * an entry. Nothing here reads input or keeps state: each function works only on the strings it is
 * given. A corrected form is offered only where it passes a check, such as read_complete_number
 * for an amount of money; otherwise the hint is empty or more general. The unit and money hints
 * bring their own "; ", so a caller can append them to a finished sentence even when they are
 * empty.
 */
#include "recorder/entry_advice.hpp"

#include "record_format/number_text_form.hpp"
#include "recorder/entry_reading.hpp"
#include "recorder/message_text.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The words of `text` joined by `joint`.
std::string joined_words(std::string_view text, std::string_view joint)
{
    std::string joined;
    bool after_blank = false;
    for (const char character : text) {
        const bool blank = is_entry_space(static_cast<unsigned char>(character));
        // The joint waits for the next word, so blanks at either end add none and a run of blanks
        // adds one: " a  b " with "/" gives "a/b".
        if (!blank && after_blank && !joined.empty()) {
            joined += joint;
        }
        if (!blank) {
            joined += character;
        }
        after_blank = blank;
    }
    return joined;
}

}  // namespace

std::string unit_advice(const std::string& typed, std::string_view left_over)
{
    static constexpr std::array<std::string_view, 11> units{"l",      "L",      "ltr",   "lt",  "litre", "litres",
                                                             "liter",  "liters", "km",    "kms", "gal"};
    // The whole left-over text must equal a listed spelling, case included: "L" after "28.5" gives
    // advice, "L," gives none.
    if (std::find(units.begin(), units.end(), left_over) == units.end()) {
        return {};
    }
    return "; type the number alone, as in " + typed;
}

std::string money_advice(std::string_view word)
{
    static constexpr std::array<std::string_view, 4> signs{"\xE2\x82\xAC", "$", "\xC2\xA3", "\xC2\xA5"};
    for (const std::string_view sign : signs) {
        // A word shorter than the sign just fails to match, since substr stops at the end of the
        // word.
        if (word.substr(0, sign.size()) != sign) {
            continue;
        }
        std::string number(word.substr(sign.size()));
        double value = 0;
        if (read_complete_number(number, value)) {
            return "; type the number alone, as in " + number;
        }
        // A single comma is tried as a decimal point, so "$45,00" suggests 45.00; with two commas
        // no advice is given.
        const std::size_t comma = number.find(',');
        if (comma != std::string::npos && number.find(',', comma + 1) == std::string::npos) {
            number[comma] = '.';
            if (read_complete_number(number, value)) {
                return "; type the number alone, with a decimal point, as in " + number;
            }
        }
    }
    return {};
}

std::string one_word_advice(answer_kind kind, std::string_view line, bool whole, const std::string& number)
{
    switch (kind) {
    case answer_kind::date: {
        // "13 09 2025" and "13 / 09 / 2025" were meant as 13/09/2025.
        std::string date = joined_words(line, "");
        date = date.find_first_of("/.-") == std::string::npos ? joined_words(line, "/") : date;
        // A cut line or one with letters, such as "13 Sep 2025", gets the fixed example instead of
        // a doubtful date.
        const bool plain = whole && date.find_first_not_of("0123456789/.-") == std::string::npos;
        return "a date is one word, such as " + (plain ? date : std::string("13/09/2025"));
    }
    case answer_kind::word:
        return whole ? "a car type is one word, such as " + shown_in_message(joined_words(line, "")) + " or " +
                           shown_in_message(joined_words(line, "_"))
                     : std::string("a car type is one word");
    case answer_kind::number: {
        // Digits grouped by spaces ("12 500") were meant as one number; two
        // runs of digits ("50 60") may be either a number or its decimals.
        const std::string spaced = joined_words(line, " ");
        const std::size_t first_blank = spaced.find(' ');
        const std::string together = without_separator(spaced, ' ');
        const std::string dotted = joined_words(line, ".");
        double value = 0;
        // Tested before the two-word case, which "12 500" could also pass as 12500 or 12.500; here
        // it yields 12500 alone.
        const bool grouped = whole && first_blank != std::string::npos &&
                             spaced.find_first_not_of("+-0123456789") == first_blank &&
                             thousands_groups(std::string_view(spaced).substr(first_blank), ' ');
        if (grouped && read_complete_number(together, value)) {
            return "a number is typed without spaces, such as " + together;
        }
        // Equal first and last blanks mean two words: "50 60" offers 5060 or 50.60, while "12.5 3"
        // fails because 12.5.3 is no number.
        if (whole && first_blank == spaced.rfind(' ') && read_complete_number(together, value) &&
            read_complete_number(dotted, value)) {
            return "a number is one word, such as " + together + " or " + dotted;
        }
        constexpr std::size_t longest_shown = 40;
        return number.size() <= longest_shown ? "a number is typed alone, such as " + shown_in_message(number)
                                              : std::string("a number is typed alone");
    }
    }
    return {};
}

std::string count_in_words(std::size_t count)
{
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The array's size sets the limit, so 9 gives "nine" and 10 gives "10".
    return count < std::size(words) ? words[count] : std::to_string(count);
}
