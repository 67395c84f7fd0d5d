/*
 * Tells a file's encoding from its first bytes and converts between UTF-8 and UTF-16 in either
 * byte order. A byte-order mark decides first; zero bytes are counted only when there is none. The
 * converters keep no state, so a caller going block by block passes the same `pending` to each
 * call. Neither removes a byte-order mark: it is converted like any other character.
 */
#include "record_format/text_encoding.hpp"

#include "record_format/utf8_decoding.hpp"

namespace {

constexpr char32_t replacement = 0xFFFD;

// Needs `at + 1` inside `bytes`. The unsigned casts keep a byte from 0x80 up from spreading its
// sign bit over the other half.
char16_t unit_at(std::string_view bytes, std::size_t at, bool big_endian)
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
}

bool is_high_surrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void append_unit(std::string& text, char16_t unit, bool big_endian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    text += big_endian ? high : low;
    text += big_endian ? low : high;
}

}  // namespace

text_encoding encoding_of(std::string_view first_bytes)
{
    const auto starts = [first_bytes](std::string_view mark) { return first_bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    // Tested before the UTF-16 marks, since FF FE 00 00 also starts with FF FE. The sv suffix
    // keeps the zero bytes, at which a plain literal would end.
    if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv)) {
        return text_encoding::utf32;
    }
    if (starts("\xFF\xFE")) {
        return text_encoding::utf16_little_endian;
    }
    if (starts("\xFE\xFF")) {
        return text_encoding::utf16_big_endian;
    }
    // Text of Latin letters in UTF-16 holds a zero byte beside each letter,
    // all on one side; UTF-8 text holds none, and a file left full of zero
    // bytes by a crash holds them on both sides.
    std::size_t zeros[2] = {0, 0};
    for (std::size_t at = 0; at < first_bytes.size(); ++at) {
        zeros[at % 2] += first_bytes[at] == '\0' ? 1U : 0U;
    }
    const std::size_t units = first_bytes.size() / 2;
    const auto alternate = [units](std::size_t one_side, std::size_t other_side) {
        // Of 32 bytes (16 units), one side needs at least 8 zeros and the other at most 2. Without
        // `units > 0`, empty input would pass as 0 >= 0.
        return units > 0 && one_side * 2 >= units && other_side * 8 <= units;
    };
    return alternate(zeros[0], zeros[1]) || alternate(zeros[1], zeros[0]) ? text_encoding::utf16_unmarked
                                                                          : text_encoding::utf8;
}

// False for utf16_unmarked as well.
bool is_utf16(text_encoding encoding)
{
    return encoding == text_encoding::utf16_little_endian || encoding == text_encoding::utf16_big_endian;
}

bool unmarked_is_big_endian(std::string_view first_bytes)
{
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t at = 0; at < first_bytes.size(); ++at) {
        (at % 2 == 0 ? even : odd) += first_bytes[at] == '\0' ? 1U : 0U;
    }
    return even > odd;
}

std::string_view name_of(text_encoding encoding)
{
    switch (encoding) {
    case text_encoding::utf8:
        return "UTF-8";
    case text_encoding::utf16_little_endian:
        return "UTF-16 (little endian)";
    case text_encoding::utf16_big_endian:
        return "UTF-16 (big endian)";
    case text_encoding::utf16_unmarked:
        return "UTF-16 without a byte-order mark";
    case text_encoding::utf32:
        return "UTF-32";
    }
    return {};
}

std::string utf8_of_utf16(std::string_view bytes, bool big_endian, char16_t* pending)
{
    std::string text;
    text.reserve(bytes.size());
    // Zero can stand for "none held", as it is no high surrogate.
    char32_t high = pending != nullptr ? *pending : 0;
    if (pending != nullptr) {
        *pending = 0;
    }
    // Blocks of a longer text must have even lengths: an odd last byte is not carried over as a
    // high surrogate is.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char16_t unit = unit_at(bytes, at, big_endian);
        if (high != 0) {
            if (is_low_surrogate(unit)) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                append_utf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                continue;
            }
            // Only the held half is replaced; the current unit is still handled below, and may
            // itself be a new high surrogate.
            append_utf8(text, replacement);
            high = 0;
        }
        if (is_high_surrogate(unit)) {
            high = unit;
        } else if (is_low_surrogate(unit)) {
            append_utf8(text, replacement);
        } else {
            append_utf8(text, unit);
        }
    }
    if (high != 0) {
        if (pending != nullptr) {
            *pending = static_cast<char16_t>(high);
        } else {
            append_utf8(text, replacement);
        }
    }
    return text;
}

std::string utf16_of_utf8(std::string_view text, bool big_endian)
{
    std::string bytes;
    // Enough for any input: one to three bytes become at most one unit, four become two.
    bytes.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        // An invalid result carries the raw byte as its code, so without this a stray E9 would
        // turn into U+00E9.
        const char32_t code = character.valid ? character.code : replacement;
        if (code >= 0x10000) {
            append_unit(bytes, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)), big_endian);
            append_unit(bytes, static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)), big_endian);
        } else {
            append_unit(bytes, static_cast<char16_t>(code), big_endian);
        }
        at += character.length;
    }
    return bytes;
}
