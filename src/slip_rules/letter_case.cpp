/*
 * Turns capitals into small letters by arithmetic on code points, decoding and encoding again
 * around it. Characters outside the ranges handled come through unchanged, and car_type_key builds
 * on the result.
 */
#include "slip_rules/letter_case.hpp"

#include "record_format/utf8_decoding.hpp"

namespace {

char32_t small_letter(char32_t code)
{
    // Here a small letter lies 0x20 after its capital. U+00D7 is the multiplication sign and
    // U+03A2 is unassigned, so neither is shifted.
    if ((code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7) ||
        (code >= 0x391 && code <= 0x3AB && code != 0x3A2) || (code >= 0x410 && code <= 0x42F)) {
        return code + 0x20;
    }
    if (code >= 0x400 && code <= 0x40F) {
        return code + 0x50;
    }
    // Latin Extended-A pairs its capitals with the small letter after them,
    // on even code points but in two runs shifted by one.
    const bool odd_capitals = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
    // In these runs the capitals are odd: U+0179 becomes U+017A, which is even and stays.
    if (odd_capitals) {
        return code % 2 == 1 ? code + 1 : code;
    }
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177)) {
        return code % 2 == 0 ? code + 1 : code;
    }
    // The capital of U+00FF lies outside Latin-1, away from its small letter.
    return code == 0x178 ? 0xFF : code;
}

}  // namespace

std::string small_letters(std::string_view text)
{
    std::string small;
    small.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        if (character.valid) {
            append_utf8(small, small_letter(character.code));
        } else {
            small += text[at];
        }
        at += character.length;
    }
    return small;
}

std::string car_type_key(std::string_view car_type)
{
    std::string key = small_letters(car_type);
    for (char& character : key) {
        // Going byte by byte is enough, as no byte of a longer UTF-8 character equals a space.
        character = character == ' ' ? '_' : character;
    }
    return key;
}
