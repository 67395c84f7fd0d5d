#include "slip_rules/car_type_likeness.hpp"

#include "record_format/utf8_decoding.hpp"
#include "slip_rules/letter_case.hpp"

#include <cstddef>
#include <string>

namespace {

// The letter a small accented Latin letter is written with: Latin-1's
// from U+00E0, Latin Extended-A's from U+0100; `.` keeps a letter of its
// own (æ, ø, œ, ß).
constexpr std::string_view latin_1_bases = "aaaaaa.ceeeeiiii.nooooo..uuuuy.y";
constexpr std::string_view extended_a_bases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii..jjkkkllllllllllnnnnnnnnnoooooo..rrrrrrsssssssstttttt"
    "uuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(latin_1_bases.size() == 0x20 && extended_a_bases.size() == 0x80);

char32_t base_letter(char32_t small)
{
    char base = '.';
    if (small >= 0xE0 && small <= 0xFF) {
        base = latin_1_bases[small - 0xE0];
    } else if (small >= 0x100 && small <= 0x17F) {
        base = extended_a_bases[small - 0x100];
    }
    return base == '.' ? small : static_cast<char32_t>(base);
}

}  // namespace

// A byte that is not UTF-8 stays a character of its own, apart from every
// letter.
std::u32string car_type_letters(std::string_view car_type)
{
    const std::string key = car_type_key(car_type);
    std::u32string letters;
    for (std::size_t at = 0; at < key.size();) {
        const decoded_character character = decode_utf8(key, at);
        letters += character.valid ? base_letter(character.code) : 0x110000 + character.code;
        at += character.length;
    }
    return letters;
}

namespace {

bool is_letter(char32_t code)
{
    return (code >= U'a' && code <= U'z') || (code >= 0x80 && code < 0x110000);
}

// Whether `longer` is `shorter` with one letter more, one letter other,
// or two neighbouring letters swapped.
bool one_letter_off(const std::u32string& shorter, const std::u32string& longer)
{
    std::size_t start = 0;
    while (start < shorter.size() && shorter[start] == longer[start]) {
        ++start;
    }
    if (longer.size() > shorter.size()) {
        return is_letter(longer[start]) && shorter.compare(start, std::u32string::npos, longer, start + 1) == 0;
    }
    if (start == shorter.size()) {
        return false;
    }
    if (is_letter(shorter[start]) && is_letter(longer[start]) &&
        shorter.compare(start + 1, std::u32string::npos, longer, start + 1) == 0) {
        return true;
    }
    return start + 1 < shorter.size() && shorter[start] == longer[start + 1] &&
           shorter[start + 1] == longer[start] && is_letter(shorter[start]) && is_letter(shorter[start + 1]) &&
           shorter.compare(start + 2, std::u32string::npos, longer, start + 2) == 0;
}

}  // namespace

bool alike_car_types(std::string_view one, std::string_view other)
{
    if (car_type_key(one) == car_type_key(other)) {
        return false;
    }
    std::u32string shorter = car_type_letters(one);
    std::u32string longer = car_type_letters(other);
    if (shorter.size() > longer.size()) {
        shorter.swap(longer);
    }
    if (shorter == longer) {
        return true;
    }
    constexpr std::size_t fewest_letters = 4;
    return shorter.size() >= fewest_letters && longer.size() - shorter.size() <= 1 && one_letter_off(shorter, longer);
}
