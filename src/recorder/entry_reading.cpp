#include "recorder/entry_reading.hpp"

#include "record_format/number_text_form.hpp"
#include "recorder/guarded_input.hpp"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <string>

namespace {

using traits = std::char_traits<char>;

// Takes characters from `source` as long as `belongs` holds for them,
// handing them on to `keep` in runs, and returns the first character that
// does not belong, left pending (or eof). Characters are copied out of the
// stream buffer a block at a time, and the part of a block past the run is
// put back, which always succeeds since it is still in the buffer. Blocks
// start small, so a short entry puts back little, and grow while a run goes
// on, so a long one costs little per character.
template <typename Belongs, typename Keep>
int take_while(std::streambuf& source, Belongs belongs, Keep keep)
{
    constexpr std::streamsize largest_block = 16384;
    char block[largest_block];
    std::streamsize block_size = 16;
    while (true) {
        const int next = source.sgetc();  // refills the buffer when it is empty
        if (next == traits::eof() || !belongs(next)) {
            return next;
        }
        const std::streamsize count = std::min(source.in_avail(), block_size);
        if (count <= 1) {
            // A buffer that shows nothing ahead: one character at a time.
            const char single = traits::to_char_type(next);
            keep(&single, 1);
            source.sbumpc();
            continue;
        }
        const std::streamsize taken = source.sgetn(block, count);
        const char* const end = std::find_if(block, block + taken,
                                             [&](char character) { return !belongs(traits::to_int_type(character)); });
        for (const char* back = block + taken; back != end;) {
            source.sputbackc(*--back);
        }
        keep(block, static_cast<std::size_t>(end - block));
        block_size = std::min(block_size * 2, largest_block);
    }
}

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
    const int character = take_while(*input.rdbuf(), is_entry_space, [](const char*, std::size_t) {});
    if (character == traits::eof()) {
        input.setstate(std::ios_base::failbit | std::ios_base::eofbit);
        return read_outcome::input_ended;
    }
    return read_outcome::value_read;
}

// Takes the longest run of characters that can continue a number and
// tells whether that run is a complete number. The first character that
// cannot continue it stays pending.
bool collect_number(std::streambuf& source, std::string& text, int& next)
{
    text.clear();
    number_scanner scanner;
    int character = source.sgetc();
    while (character != traits::eof() && scanner.take(character)) {
        text += traits::to_char_type(character);
        character = source.snextc();
    }
    next = character;
    return scanner.is_complete();
}

read_outcome take_word(std::istream& input, std::string& word)
{
    const read_outcome reached = reach_entry(input);
    if (reached != read_outcome::value_read) {
        return reached;
    }
    word.clear();
    const int character = take_while(
        *input.rdbuf(), [](int next) { return !is_entry_space(next); },
        [&word](const char* run, std::size_t length) { word.append(run, length); });
    if (character == traits::eof()) {
        input.setstate(std::ios_base::eofbit);
    }
    return read_outcome::value_read;
}

read_outcome take_decimal(std::istream& input, double& value, std::string& text)
{
    text.clear();
    const read_outcome reached = reach_entry(input);
    if (reached != read_outcome::value_read) {
        return reached;
    }
    int next = traits::eof();
    const bool complete = collect_number(*input.rdbuf(), text, next);
    std::ios_base::iostate state = next == traits::eof() ? std::ios_base::eofbit : std::ios_base::goodbit;
    read_outcome outcome = read_outcome::value_read;
    if (!complete) {
        value = 0;
        outcome = read_outcome::not_a_number;
    } else {
        value = number_from_text(text);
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
    if (read_guarded(input, [&] { outcome = take_word(input, word); }) == guarded_read::out_of_memory) {
        // What was taken of the word goes, so the rest of the run has
        // memory to work with.
        std::string().swap(word);
        return read_outcome::too_long;
    }
    return outcome;
}

read_outcome read_decimal_entry(std::istream& input, double& value, std::string& typed)
{
    read_outcome outcome = read_outcome::input_ended;
    if (read_guarded(input, [&] { outcome = take_decimal(input, value, typed); }) == guarded_read::out_of_memory) {
        value = 0;
        return read_outcome::too_long;
    }
    return outcome;
}

read_outcome read_decimal_entry(std::istream& input, double& value)
{
    std::string typed;
    return read_decimal_entry(input, value, typed);
}

bool entry_left_text(std::istream& input)
{
    // The character a number stopped before is already in the buffer.
    if (!input.good()) {
        return false;
    }
    const int next = input.rdbuf()->sgetc();
    return next != traits::eof() && !is_entry_space(next);
}

// How much of an entry's text a message quotes.
constexpr std::size_t longest_shown = 40;

std::string rest_of_word(std::istream& input)
{
    std::string word;
    read_guarded(input, [&input, &word] {
        std::streambuf& source = *input.rdbuf();
        for (int next = source.sgetc(); next != traits::eof() && !is_entry_space(next) && word.size() < longest_shown;
             next = source.snextc()) {
            word += traits::to_char_type(next);
        }
    });
    return word;
}

rest_of_line take_rest_of_line(std::istream& input)
{
    rest_of_line rest;
    if (!input.good()) {
        return rest;
    }
    bool after_blank = false;
    const auto keep = [&rest, &after_blank](const char* run, std::size_t length) {
        for (const char* character = run; character != run + length; ++character) {
            const bool blank = is_entry_space(traits::to_int_type(*character));
            rest.words += after_blank && !blank ? 1 : 0;
            rest.blank = rest.blank && blank;
            after_blank = blank;
        }
        const std::size_t room = longest_shown - std::min(longest_shown, rest.text.size());
        rest.whole = rest.whole && length <= room;
        rest.text.append(run, std::min(length, room));
    };
    read_guarded(input, [&] {
        if (take_while(*input.rdbuf(), [](int next) { return next != '\n'; }, keep) == traits::eof()) {
            input.setstate(std::ios_base::eofbit);
        }
    });
    return rest;
}

void drop_rest_of_line(std::istream& input)
{
    if (input.eof()) {
        return;
    }
    input.clear();
    read_guarded(input, [&input] {
        if (take_while(*input.rdbuf(), [](int next) { return next != '\n'; }, [](const char*, std::size_t) {}) ==
            traits::eof()) {
            input.setstate(std::ios_base::eofbit);
        }
    });
}
