#pragma once

#include <iosfwd>
#include <string>

// What one read did. The input stream's own state (good, failed, ended)
// carries the rest; the outcome tells the dialogue why a read failed, so it
// can name the problem to the user.
enum class read_outcome {
    value_read,     // the target holds a new value (the input may have ended right after it)
    skipped,        // the input had already failed; nothing was consumed
    input_ended,    // the input ended before the entry began
    not_a_number,   // the target became 0
    too_large,      // the target became the largest finite double of that sign
    too_long,       // the entry did not fit in memory; a word became empty, a number 0
};

// The whitespace that ends an entry word or precedes an entry: tab, line
// feed, vertical tab, form feed, carriage return and space, whatever the
// locale says.
constexpr bool is_entry_space(int character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// Reads one whitespace-delimited word, kept byte for byte.
read_outcome read_entry_word(std::istream& input, std::string& word);

// Reads one decimal number: [+-] digits with at most one point, then an
// optional exponent; "." is the decimal point whatever the locale. `typed`
// receives the characters taken.
read_outcome read_decimal_entry(std::istream& input, double& value, std::string& typed);
read_outcome read_decimal_entry(std::istream& input, double& value);

// Whether text follows the entry just read with no space between: what a
// number stopped before ("L" of "28.5L") is left for the next entry.
bool entry_left_text(std::istream& input);

// Takes the rest of the word the input stopped in (its first few dozen
// characters), to name it in a message. Only where no later entry is read.
std::string rest_of_word(std::istream& input);

// What followed an entry on its line: its first few dozen characters, and
// how many more words it held (a word starts after a blank: text right
// after the entry is none).
struct rest_of_line {
    std::string text;
    bool whole = true;  // `text` is all of it
    bool blank = true;  // nothing but blanks
    std::size_t words = 0;
};
// Takes what is left of the current line but its line end, which the next
// read passes over, or a wait for Enter takes as a press of it. Only where
// one line holds one answer: typed at a keyboard.
rest_of_line take_rest_of_line(std::istream& input);

// Makes an input that failed good again, unless it has ended, and drops
// what is left of its current line but the line end, which a wait for
// Enter then takes as a press of it.
void drop_rest_of_line(std::istream& input);
