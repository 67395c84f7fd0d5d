// Drives the entry readers over arbitrary bytes in the dialogue's order and
// compares every read with a reference written independently from the
// entry rules: a pattern match over the bytes and strtod for the value.
#include "fuzz_check.hpp"
#include "record_format/purchase_entry.hpp"
#include "recorder/entry_reading.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace {

// The reference spells out its own six space characters instead of calling is_entry_space, so an
// error in that function shows up as a mismatch.
bool is_reference_space(char character)
{
    switch (character) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

// The reference: an index into the bytes and the two state flags.
struct reference_input {
    // Held by reference, so the string must outlive this object.
    const std::string& bytes;
    std::size_t position = 0;
    // These mirror the stream's fail() and eof(). Nothing here resets them, so after one failure
    // each later read fails too and leaves its target alone.
    bool failed = false;
    bool ended = false;

    bool at_end() const { return position == bytes.size(); }
    char next() const { return bytes[position]; }

    // True when an entry's first character is reached.
    bool start_entry()
    {
        // A read that took the last byte set only `ended`; the next read then fails before looking
        // at any byte, as a stream extraction does once eof is set.
        if (failed || ended) {
            failed = true;
            return false;
        }
        while (!at_end() && is_reference_space(next())) {
            ++position;
        }
        // Only spaces were left: both flags go up and the target keeps its old value.
        if (at_end()) {
            failed = ended = true;
            return false;
        }
        return true;
    }

    void word(std::string& target)
    {
        if (!start_entry()) {
            return;
        }
        const std::size_t end = bytes.find_first_of(std::string(" \t\n\v\f\r"), position);
        // start_entry stopped on a non-space byte, so the word has at least one character.
        target = bytes.substr(position, end == std::string::npos ? std::string::npos : end - position);
        position = end == std::string::npos ? bytes.size() : end;
        // True only if the word touches the end: "ab" sets it, while "ab " stops at position 2 and
        // does not.
        ended = at_end();
    }

    std::size_t span_of_digits(std::size_t from) const
    {
        std::size_t end = from;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') {
            ++end;
        }
        return end - from;
    }

    // The longest prefix that the number pattern can continue, and whether
    // it is a whole number: [+-]? (digits [.] digits | . digits) ([eE][+-]? digits)?
    void decimal(double& target)
    {
        if (!start_entry()) {
            return;
        }
        std::size_t end = position;
        if (bytes[end] == '+' || bytes[end] == '-') {
            ++end;
        }
        const std::size_t integer_digits = span_of_digits(end);
        end += integer_digits;
        std::size_t fraction_digits = 0;
        // The point is taken even with no digits after it, so "5." is whole, while "." is consumed
        // and then fails.
        if (end < bytes.size() && bytes[end] == '.') {
            ++end;
            fraction_digits = span_of_digits(end);
            end += fraction_digits;
        }
        bool whole = integer_digits + fraction_digits > 0;
        // The exponent letter is consumed before its digits are known, and is not given back:
        // "1e+x" stops at position 3, on the x, and fails.
        if (whole && end < bytes.size() && (bytes[end] == 'e' || bytes[end] == 'E')) {
            ++end;
            if (end < bytes.size() && (bytes[end] == '+' || bytes[end] == '-')) {
                ++end;
            }
            const std::size_t exponent_digits = span_of_digits(end);
            end += exponent_digits;
            whole = exponent_digits > 0;
        }
        const std::string text = bytes.substr(position, end - position);
        position = end;
        // Set before the failure check, so a broken number at the very end, such as "1e", raises
        // both flags.
        ended = at_end();
        if (!whole) {
            target = 0;
            failed = true;
            return;
        }
        target = std::strtod(text.c_str(), nullptr);
        // Overflow fails but still stores a value: "-1e999" gives the lowest finite double.
        if (std::isinf(target)) {
            target = std::copysign(std::numeric_limits<double>::max(), target);
            failed = true;
        }
    }
};

bool same_double(double left, double right)
{
    // Comparing bytes tells -0 from 0, which == would not, so "-0" must keep its sign.
    return std::memcmp(&left, &right, sizeof left) == 0;
}

bool holds_no_entry_space(const std::string& word)
{
    for (const char character : word) {
        if (is_entry_space(static_cast<unsigned char>(character))) {
            return false;
        }
    }
    return true;
}

void check_state(std::istringstream& stream, const reference_input& reference)
{
    FUZZ_CHECK(stream.fail() == reference.failed);
    FUZZ_CHECK(stream.eof() == reference.ended);
    // tellg reports -1 while the stream is failed or at its end, so the flags are saved, cleared
    // for the question and put back below for the next read.
    const std::ios_base::iostate state = stream.rdstate();
    stream.clear();
    const auto position = stream.tellg();
    const std::size_t consumed =
        position < 0 ? reference.bytes.size() : static_cast<std::size_t>(static_cast<std::streamoff>(position));
    FUZZ_CHECK(consumed == reference.position);
    stream.setstate(state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(bytes);
    reference_input reference{bytes};

    purchase_entry entry;
    purchase_entry expected;
    for (std::string* field : {&entry.date, &entry.car_type}) {
        std::string& expected_field = field == &entry.date ? expected.date : expected.car_type;
        read_entry_word(stream, *field);
        reference.word(expected_field);
        // Also holds after a failed read, where both fields must be left with the same content.
        FUZZ_CHECK(*field == expected_field);
        FUZZ_CHECK(holds_no_entry_space(*field));
        check_state(stream, reference);
    }
    double purchase_entry::*numbers[] = {&purchase_entry::odometer, &purchase_entry::fuel_quantity,
                                         &purchase_entry::total_cost};
    // The loop goes on after a failure, so the reads that follow one are compared too.
    for (double purchase_entry::*number : numbers) {
        read_decimal_entry(stream, entry.*number);
        reference.decimal(expected.*number);
        FUZZ_CHECK(same_double(entry.*number, expected.*number));
        check_state(stream, reference);
    }
    return 0;
}
