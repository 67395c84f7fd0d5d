#include "purchase_entry.hpp"

#include "guarded_input.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <string>
#include <system_error>

namespace {

using traits = std::char_traits<char>;

// Steps shared by both entries: flush the prompt, refuse to read from an
// input that has failed or ended, and pass over whitespace (blank lines
// too). Returns value_read when the first character of an entry is pending.
read_outcome reach_entry(std::istream& input)
{
    if (!input.good()) {
        const bool had_failed = input.fail();
        input.setstate(std::ios_base::failbit);
        return had_failed ? read_outcome::skipped : read_outcome::input_ended;
    }
    if (std::ostream* tied = input.tie()) {
        tied->flush();
    }
    std::streambuf& source = *input.rdbuf();
    int character = source.sgetc();
    while (character != traits::eof() && is_entry_space(character)) {
        character = source.snextc();
    }
    if (character == traits::eof()) {
        input.setstate(std::ios_base::failbit | std::ios_base::eofbit);
        return read_outcome::input_ended;
    }
    return read_outcome::value_read;
}

bool is_digit(int character)
{
    return character >= '0' && character <= '9';
}

// Gathers characters into a local block before appending them, so a long
// entry costs one append per block rather than one per character.
class text_collector {
public:
    explicit text_collector(std::string& text) : text_(text) { text_.clear(); }
    text_collector(const text_collector&) = delete;
    text_collector& operator=(const text_collector&) = delete;
    ~text_collector() { text_.append(block_, used_); }

    void take(int character)
    {
        block_[used_++] = traits::to_char_type(character);
        if (used_ == sizeof block_) {
            text_.append(block_, used_);
            used_ = 0;
        }
    }

private:
    std::string& text_;
    char block_[4096] = {};
    std::size_t used_ = 0;
};

// Takes the longest run of characters that can continue a number and
// tells whether that run is a complete number. The first character that
// cannot continue it stays pending.
bool collect_number(std::streambuf& source, std::string& text, int& next)
{
    text_collector collected(text);
    int character = source.sgetc();
    auto take = [&] {
        collected.take(character);
        character = source.snextc();
    };
    if (character == '+' || character == '-') {
        take();
    }
    bool has_digit = false;
    bool has_point = false;
    while (true) {
        if (is_digit(character)) {
            has_digit = true;
            take();
        } else if (character == '.' && !has_point) {
            has_point = true;
            take();
        } else {
            break;
        }
    }
    bool complete = has_digit;
    if (has_digit && (character == 'e' || character == 'E')) {
        take();
        if (character == '+' || character == '-') {
            take();
        }
        complete = is_digit(character);
        while (is_digit(character)) {
            take();
        }
    }
    next = character;
    return complete;
}

// Converts a complete number, correctly rounded and with "." as the point.
// Gives infinity when the magnitude is beyond the largest finite double.
double convert_number(const std::string& text)
{
#if defined(__cpp_lib_to_chars)
    const char* first = text.data();
    if (*first == '+') {
        ++first;  // from_chars takes no plus sign
    }
    double value = 0;
    if (std::from_chars(first, text.data() + text.size(), value).ec == std::errc()) {
        return value;
    }
    // Out of range: overflow or underflow; strtod tells which and rounds an
    // underflow to the nearest double.
#endif
    // The program never changes its locale, so strtod reads "." as the point.
    return std::strtod(text.c_str(), nullptr);
}

read_outcome take_word(std::istream& input, std::string& word)
{
    const read_outcome reached = reach_entry(input);
    if (reached != read_outcome::value_read) {
        return reached;
    }
    std::streambuf& source = *input.rdbuf();
    text_collector collected(word);
    int character = source.sgetc();
    while (character != traits::eof() && !is_entry_space(character)) {
        collected.take(character);
        character = source.snextc();
    }
    if (character == traits::eof()) {
        input.setstate(std::ios_base::eofbit);
    }
    return read_outcome::value_read;
}

read_outcome take_decimal(std::istream& input, double& value)
{
    const read_outcome reached = reach_entry(input);
    if (reached != read_outcome::value_read) {
        return reached;
    }
    std::string text;
    int next = traits::eof();
    const bool complete = collect_number(*input.rdbuf(), text, next);
    std::ios_base::iostate state = next == traits::eof() ? std::ios_base::eofbit : std::ios_base::goodbit;
    read_outcome outcome = read_outcome::value_read;
    if (!complete) {
        value = 0;
        outcome = read_outcome::not_a_number;
    } else {
        value = convert_number(text);
        if (std::isinf(value)) {
            value = std::copysign(std::numeric_limits<double>::max(), value);
            outcome = read_outcome::too_large;
        }
    }
    if (outcome != read_outcome::value_read) {
        state |= std::ios_base::failbit;
    }
    input.setstate(state);
    return outcome;
}

}  // namespace

read_outcome read_entry_word(std::istream& input, std::string& word)
{
    read_outcome outcome = read_outcome::input_ended;
    read_guarded(input, [&] { outcome = take_word(input, word); });
    return outcome;
}

read_outcome read_decimal_entry(std::istream& input, double& value)
{
    read_outcome outcome = read_outcome::input_ended;
    read_guarded(input, [&] { outcome = take_decimal(input, value); });
    return outcome;
}
