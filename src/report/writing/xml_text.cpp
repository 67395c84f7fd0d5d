/*
 * Decodes the text one character at a time and builds a new string, copying the original bytes of
 * whatever needs neither an entity nor a replacement.
 */
#include "writing/xml_text.hpp"

#include "record_format/utf8_decoding.hpp"

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// The gaps between the ranges are the surrogates and U+FFFE and U+FFFF. There is no upper bound,
// so the caller has to check first that the character decoded as valid.
bool allowed_in_xml(char32_t code)
{
    return code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

}  // namespace

std::string escape_for_xml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        if (!character.valid || !allowed_in_xml(character.code)) {
            append_utf8(escaped, replacement_character);
        } else if (character.code == '&') {
            escaped += "&amp;";
        } else if (character.code == '<') {
            escaped += "&lt;";
        } else if (character.code == '>') {
            escaped += "&gt;";
        } else if (character.code == '"') {
            escaped += "&quot;";
        } else if (character.code == '\'') {
            escaped += "&apos;";
        } else {
            escaped += text.substr(at, character.length);
        }
        // Invalid input is stepped over by the decoder's length too; the loop relies on that being
        // at least 1.
        at += character.length;
    }
    return escaped;
}
