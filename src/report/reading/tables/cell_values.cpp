/*
 * Turns the text of single cells into numbers, dates and yes-or-no values, in the many ways that
 * apps, spreadsheets and people write them. Numbers are stripped of currency and unit, rewritten
 * with a point and no thousands marks, and handed to read_complete_number(). Dates go to
 * read_date() first; a form it does not know is tried as an ISO date behind a letter and then as a
 * date with its month in words. The functions keep no state between calls, and a text they can't
 * read gives false, nothing or no evidence instead of a guess, except typed_day(), which hands it
 * back.
 */
#include "reading/tables/cell_values.hpp"

#include "reading/tables/name_matching.hpp"
#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

bool is_digit(char character)
{
    return character >= '0' && character <= '9';
}

// The characters that may touch a currency or unit. They also end the search for one from either
// side.
bool is_number_character(char character)
{
    return is_digit(character) || character == '-' || character == '+' || character == '.' || character == ',';
}

// Whether every run of digits after a mark of `mark` is three long: the
// mark groups thousands.
bool groups_thousands(std::string_view text, char mark)
{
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

// A currency sign or code, or a unit of fuel or distance, as spreadsheets
// show them beside a number.
bool is_money_or_unit(std::string_view word)
{
    // The words are matched with their capitals, and signs beyond ASCII are spelled as UTF-8
    // bytes. The array's size must equal the number of words: a larger one would add empty
    // entries, and these would match an empty word.
    static constexpr std::array<std::string_view, 44> words{
        "$",   "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xB9", "\xE2\x82\xBD", "\xE2\x82\xBA", "\xE2\x82\xA9",
        "R$",  "kr",  "Kr",  "K\xC4\x8D", "z\xC5\x82", "Fr.", "Fr",  "CHF", "EUR", "USD", "GBP", "CAD", "AUD", "NZD",
        "SEK", "NOK", "DKK", "PLN", "CZK", "HUF", "JPY", "INR", "BRL", "ZAR", "MXN", "RUB", "TRY", "l",   "L",   "ltr",
        "km",  "mi",  "gal", "kg",  "US$", "C$"};
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The number without a currency or unit on either side ("$3.259", "72,17
// EUR", "42.1 L"); a text with any other word stays as it is.
std::string_view without_money_or_unit(std::string_view text)
{
    // No sign, code or unit is longer than a few bytes.
    constexpr std::size_t longest_word = 4;
    // Tries ever longer beginnings until one is a known word that ends where the number, a space
    // or the text's end follows. "US$3.50" fails on "U" and "US", then "US$" leaves "3.50".
    for (std::size_t start = 0; start < std::min(text.size(), longest_word) && !is_number_character(text[start]);
         ++start) {
        if (is_money_or_unit(trimmed(text.substr(0, start + 1))) &&
            (start + 1 == text.size() || is_number_character(text[start + 1]) || text[start + 1] == ' ')) {
            text = trimmed(text.substr(start + 1));
            break;
        }
    }
    // The same from the back, so a text may lose one word on each side. "72,17 EUR" fails on "R"
    // and "UR" before "EUR" fits.
    for (std::size_t end = text.size(); end > 0 && end + longest_word > text.size() && !is_number_character(text[end - 1]);
         --end) {
        // The character in front is tested too; otherwise "100 ml" would lose its "l" as if it
        // were litres.
        if (is_money_or_unit(trimmed(text.substr(end - 1))) &&
            (end == 1 || is_number_character(text[end - 2]) || text[end - 2] == ' ')) {
            text = trimmed(text.substr(0, end - 1));
            break;
        }
    }
    return text;
}

}  // namespace

// `decimal_mark` is the file's own, and the cell may still overrule it. The early returns leave
// `value` and `exact` as they were.
bool read_cell_number(std::string_view text, char decimal_mark, double& value, exact_decimal& exact)
{
    // A number as people write one is far shorter.
    if (text.size() > 96) {
        return false;
    }
    text = without_money_or_unit(trimmed(text));
    // The limit of 64 keeps what is copied below within the 80 characters of `digits`, as no step
    // writes more than it reads.
    if (text.empty() || text.size() > 64) {
        return false;
    }
    char point = decimal_mark;
    const char other = decimal_mark == ',' ? '.' : ',';
    const std::size_t others = static_cast<std::size_t>(std::count(text.begin(), text.end(), other));
    // A single mark of the other kind is taken for the decimal mark unless exactly three digits
    // follow. In a file with decimal commas "3.5" is three and a half, while "1.234" stays one
    // thousand two hundred and thirty-four.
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
            // Each separator is checked together with those of its kind behind it. "1 234 567"
            // passes and "12 5" is refused, not read as 125.
            if (!groups_thousands(text.substr(index), character)) {
                return false;
            }
        } else if (text.substr(index, 2) == "\xC2\xA0") {
            // The character is two bytes long; this skips the second and the loop skips the first.
            ++index;  // a no-break space between thousands
        } else {
            // Signs and stray letters are copied as they are, and read_complete_number() decides
            // on them.
            digits[length++] = character;
        }
    }
    return read_complete_number(std::string_view(digits.data(), length), value, &exact);
}

// Tells which decimal mark one cell gives away, and says nothing where the cell could be read both
// ways.
decimal_evidence decimal_mark_shown(std::string_view text)
{
    double value = 0;
    exact_decimal exact;
    // Both marks are tried because a number may read under one alone: "1.234,56" fails with a
    // point, as only two digits follow the comma, and reads with a comma.
    if (!read_cell_number(text, '.', value, exact) && !read_cell_number(text, ',', value, exact)) {
        return decimal_evidence::none;
    }
    const std::size_t point = text.rfind('.');
    const std::size_t comma = text.rfind(',');
    if (point != std::string_view::npos && comma != std::string_view::npos) {
        // With both marks present the last one is the decimal mark: "1,234.56" shows a point.
        return point > comma ? decimal_evidence::point : decimal_evidence::comma;
    }
    const char mark = point != std::string_view::npos ? '.' : ',';
    const std::size_t at = point != std::string_view::npos ? point : comma;
    // A mark that occurs twice, or has three digits behind it, may group thousands. So "72,17"
    // shows a comma, but "3.259" and "1,234,567" show nothing.
    if (at == std::string_view::npos || std::count(text.begin(), text.end(), mark) != 1 || groups_thousands(text, mark)) {
        return decimal_evidence::none;
    }
    return mark == '.' ? decimal_evidence::point : decimal_evidence::comma;
}

// Cuts the time off at the first space or T behind a digit: "2021-03-04T10:15" gives "2021-03-04".
// A date with its month in words is cut too, "26 March 2021" to "26", which is why
// month_name_date() gets the whole text.
std::string_view day_part(std::string_view text)
{
    for (std::size_t index = 1; index < text.size(); ++index) {
        const char before = text[index - 1];
        if ((text[index] == ' ' || text[index] == 'T') && before >= '0' && before <= '9') {
            return text.substr(0, index);
        }
    }
    return text;
}

namespace {

// The month a word names, by its first letters, small or capital: 1 to 12,
// or 0.
int month_named(std::string_view word)
{
    // Each month's beginnings in the six languages; juin and juillet
    // share their first three letters, so take four.
    static constexpr std::array<std::pair<std::string_view, int>, 36> beginnings{{
        {"jan", 1},  {"gen", 1},  {"ene", 1},  {"feb", 2},  {"fév", 2},  {"fev", 2},  {"mar", 3},  {"mär", 3},
        {"mrz", 3},  {"apr", 4},  {"avr", 4},  {"abr", 4},  {"may", 5},  {"mai", 5},  {"mag", 5},  {"jun", 6},
        {"juin", 6}, {"giu", 6},  {"jul", 7},  {"juil", 7}, {"lug", 7},  {"aug", 8},  {"aoû", 8},  {"aou", 8},
        {"ago", 8},  {"sep", 9},  {"set", 9},  {"oct", 10}, {"okt", 10}, {"ott", 10}, {"out", 10}, {"nov", 11},
        {"dec", 12}, {"dez", 12}, {"déc", 12}, {"dic", 12},
    }};
    std::string small;
    // Lowered by hand for ASCII letters alone; the bytes of accented letters pass unchanged and
    // are dealt with next.
    for (const char character : word) {
        small += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    }
    // Capitals of the accented letters these names hold: Ä, É, Û.
    for (const auto& [capital, letter] : {std::pair<std::string_view, std::string_view>{"\xc3\x84", "\xc3\xa4"},
                                          {"\xc3\x89", "\xc3\xa9"},
                                          {"\xc3\x9b", "\xc3\xbb"}}) {
        for (std::size_t found = small.find(capital); found != std::string::npos; found = small.find(capital)) {
            small.replace(found, capital.size(), letter);
        }
    }
    int month = 0;
    std::size_t longest = 0;
    for (const auto& [beginning, number] : beginnings) {
        // A word may go on after its beginning, so "mar" covers "March", "mars" and "marzo". The
        // longest beginning that fits decides.
        if (small.compare(0, beginning.size(), beginning) == 0 && beginning.size() > longest) {
            month = number;
            longest = beginning.size();
        }
    }
    // "juin" against "juil": "jui" alone tells neither.
    return small.compare(0, 3, "jui") == 0 && longest < 4 ? 0 : month;
}

}  // namespace

// Reads a date whose month is a word, with the day before or after it and the year third. No date
// order is needed, as the word shows which number is the day.
std::optional<calendar_date> month_name_date(std::string_view text)
{
    // The runs of letters and of digits, whatever lies between them.
    std::vector<std::string_view> words;
    // Runs parallel to `words`: whatever is added to one must be added to the other.
    std::vector<bool> numeric;
    for (std::size_t index = 0; index < text.size();) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const bool digit = byte >= '0' && byte <= '9';
        const auto letter = [](unsigned char each) {
            // Bytes from 0x80 on count as letters, so that "März" in UTF-8 stays one word.
            return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z') || each >= 0x80;
        };
        if (!digit && !letter(byte)) {
            ++index;
            continue;
        }
        std::size_t end = index;
        while (end < text.size() && (digit ? text[end] >= '0' && text[end] <= '9'
                                           : letter(static_cast<unsigned char>(text[end])))) {
            ++end;
        }
        const std::string_view word = text.substr(index, end - index);
        // The ending of a day's ordinal ("26th", "1st") is no word of its own.
        const bool ordinal = !digit && !numeric.empty() && numeric.back() && words.back().end() == word.begin() &&
                             (same_name(word, "st") || same_name(word, "nd") || same_name(word, "rd") ||
                              same_name(word, "th"));
        if (!ordinal) {
            words.push_back(word);
            numeric.push_back(digit);
        }
        index = end;
    }
    // A weekday before it is passed over; then day, month and year, or
    // month, day and year.
    if (words.size() < 3) {
        return std::nullopt;
    }
    // In "Fri 26 March 2021" the word after the number is no number, so "Fri" is the weekday and
    // reading starts at 1. In "March 26 2021" a number follows, so "March" is the month and
    // reading starts at 0.
    const std::size_t first = !numeric[0] && (!numeric[1] || (words.size() > 3 && !numeric[2])) ? 1 : 0;
    // A time after it is passed over too.
    if (words.size() < first + 3 ||
        std::any_of(numeric.begin() + static_cast<std::ptrdiff_t>(first + 3), numeric.end(),
                    [](bool digits) { return !digits; })) {
        return std::nullopt;
    }
    const auto value = [](std::string_view digits) {
        int number = 0;
        for (const char each : digits) {
            number = number * 10 + (each - '0');
        }
        return number;
    };
    std::size_t day_word = 0;
    std::size_t month_word = 0;
    if (numeric[first] && !numeric[first + 1]) {
        day_word = first;
        month_word = first + 1;
    } else if (!numeric[first] && numeric[first + 1]) {
        month_word = first;
        day_word = first + 1;
    } else {
        return std::nullopt;
    }
    const std::string_view year_text = words[first + 2];
    const int month = month_named(words[month_word]);
    // The lengths are tested before value() is used, which has no check for overflow of its own.
    if (!numeric[first + 2] || month == 0 || words[day_word].size() > 2 ||
        (year_text.size() != 2 && year_text.size() != 4)) {
        return std::nullopt;
    }
    // Two digits up to 68 belong to the 2000s and the rest to the 1900s: 68 is 2068 and 69 is
    // 1969.
    const int year = year_text.size() == 4 ? value(year_text) : value(year_text) <= 68 ? 2000 + value(year_text)
                                                                                        : 1900 + value(year_text);
    const calendar_date date{year, month, value(words[day_word])};
    // Written as ISO text and read back, so that read_date() checks this date like any other; with
    // the year first, the order given makes no difference.
    const date_reading reading = read_date(iso_date_text(date), date_order::day_first);
    if (reading.problem != date_problem::none) {
        return std::nullopt;
    }
    return date;
}

namespace {

// The day of an ISO 8601 date behind a letter, as statistics tools write
// them ("T2021-03-04"); nothing for any other text.
std::optional<std::string_view> day_after_letter(std::string_view text)
{
    const auto letter = [](char each) { return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z'); };
    // A letter and the ten characters of the date make 11. This test comes first, as the others
    // read that far.
    if (text.size() < 11 || !letter(text[0]) || !has_iso_day_form(text.substr(1, 10))) {
        return std::nullopt;
    }
    return day_part(text.substr(1));
}

}  // namespace

// Gives the day as it was typed where read_date() knows its form, without settling whether day or
// month comes first. The two rarer forms come out as ISO dates: "Mar 4, 2021 10:15" becomes
// "2021-03-04". A text of no known form comes back cut by day_part(), not refused.
std::string typed_day(std::string_view text)
{
    text = trimmed(text);
    const std::string_view day = day_part(text);
    if (read_date(day, date_order::day_first).problem == date_problem::unknown_form) {
        if (const std::optional<std::string_view> after_letter = day_after_letter(text)) {
            return std::string(*after_letter);
        }
        if (const std::optional<calendar_date> named = month_name_date(text)) {
            return iso_date_text(*named);
        }
    }
    return std::string(day);
}

std::optional<calendar_date> read_cell_date(std::string_view text, date_order order)
{
    // A date with its weekday, month in words and time is far shorter.
    constexpr std::size_t longest_date = 64;
    if (text.size() > longest_date) {
        return std::nullopt;
    }
    text = trimmed(text);
    date_reading reading = read_date(day_part(text), order);
    // Only an unknown form is tried further. A date in a known form that has another problem is
    // refused below.
    if (reading.problem == date_problem::unknown_form) {
        if (const std::optional<std::string_view> after_letter = day_after_letter(text)) {
            reading = read_date(*after_letter, order);
        } else {
            return month_name_date(text);
        }
    }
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
    // The month is looked for as a capital M alone, since a small m stands for minutes in such
    // formats; the day may be either. "MM/dd/yyyy" has them at 0 and 3 and is month first,
    // "dd.MM.yyyy" is not. A format without one of them counts as day first.
    const std::size_t month = format.find('M');
    const std::size_t day = format.find_first_of("dD");
    return month != std::string_view::npos && day != std::string_view::npos && month < day ? date_order::month_first
                                                                                           : date_order::day_first;
}

// True for a word of `yes`, false for one of `no`, in any capitals.
template <std::size_t yes_count, std::size_t no_count>
std::optional<bool> word_of(std::string_view text, const std::array<std::string_view, yes_count>& yes,
                            const std::array<std::string_view, no_count>& no)
{
    const auto any = [text](const auto& words) {
        return std::any_of(words.begin(), words.end(), [text](std::string_view word) { return same_name(text, word); });
    };
    if (any(yes)) {
        return true;
    }
    if (any(no)) {
        return false;
    }
    // A word of neither list is no answer, which callers can tell apart from a no.
    return std::nullopt;
}

std::optional<bool> read_flag(std::string_view text)
{
    // A shortcut for the plain digits. Both stand in the lists too, for cells with spaces around
    // them.
    if (text.size() == 1 && (text[0] == '0' || text[0] == '1')) {
        return text[0] == '1';
    }
    static constexpr std::array<std::string_view, 12> yes{"1",   "true", "yes", "y", "ja", "j",
                                                          "sì",  "si",   "sí",  "tak", "oui", "sim"};
    static constexpr std::array<std::string_view, 10> no{"", "0", "false", "no", "n", "nein", "nie", "non", "não", "nao"};
    return word_of(trimmed(text), yes, no);
}

std::optional<bool> fill_word(std::string_view cell)
{
    static constexpr std::array<std::string_view, 7> full{"full", "voll", "plein", "pieno", "lleno", "cheio",
                                                          "completo"};
    static constexpr std::array<std::string_view, 11> partial{"partial", "part",  "teil",   "teilweise",
                                                              "partiel", "parziale", "parcial", "top-up",
                                                              "topup",   "top up",   "not full"};
    cell = trimmed(cell);
    // Counted in bytes after trimming: the shortest words, such as "full", have 4 and "teilweise"
    // has 9. A new word outside these bounds would not be found unless they are widened.
    if (cell.size() < 4 || cell.size() > 9) {
        return std::nullopt;  // none of the words below
    }
    // The whole cell is compared, so "not full" does not pass for "full".
    return word_of(cell, full, partial);
}
