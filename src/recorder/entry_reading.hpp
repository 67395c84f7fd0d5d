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
// optional exponent; "." is the decimal point whatever the locale.
read_outcome read_decimal_entry(std::istream& input, double& value);
