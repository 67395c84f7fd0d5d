#pragma once

#include <iosfwd>
#include <string>

// One fuel purchase as typed at the console.
struct purchase_entry {
    std::string date;
    std::string car_type;
    // Zero until a read assigns them, so a field whose read never happened
    // holds a defined value.
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;
};

// What one read did. The input stream's own state (good, failed, ended)
// carries the rest; the outcome tells the dialogue why a read failed, so it
// can name the problem to the user.
enum class read_outcome {
    value_read,     // the target holds a new value (the input may have ended right after it)
    skipped,        // the input had already failed; nothing was consumed
    input_ended,    // the input ended before the entry began
    not_a_number,   // the target became 0
    too_large,      // the target became the largest finite double of that sign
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

// The number text form: the fewest significant digits, at least six, that
// read back as exactly the same double; plain notation while the decimal
// exponent lies in [-4, digits), otherwise exponent notation with at least
// three exponent digits (two when PRINTF_EXPONENT_DIGITS starts with 0, 1
// or 2).
std::string format_number(double value);
