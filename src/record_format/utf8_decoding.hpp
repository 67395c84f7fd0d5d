#pragma once

#include <cstddef>
#include <string_view>

// One character of UTF-8 text, or one byte that does not start a valid
// sequence (overlong forms, surrogates and values past U+10FFFF included).
struct decoded_character {
    char32_t code = 0;       // the code point, or the byte when not valid
    std::size_t length = 1;  // bytes taken
    bool valid = false;
};

// Decodes the character that starts at `at`, which lies inside `text`.
decoded_character decode_utf8(std::string_view text, std::size_t at);

// How many bytes the first `characters` characters of `text` take, a byte
// that does not start a valid sequence counting as one character.
std::size_t leading_characters_length(std::string_view text, std::size_t characters);

// Appends the UTF-8 form of `code` to `text`.
template <typename Text>
void append_utf8(Text& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}
