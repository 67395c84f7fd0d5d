/*
 * Masks control bytes one for one in a copy, comparing unsigned codes so UTF-8 bytes survive.
 */
#include "recorder/message_text.hpp"

std::string shown_in_message(std::string_view text)
{
    std::string shown(text);
    for (char& character : shown) {
        const auto code = static_cast<unsigned char>(character);
        character = code < 0x20 || code == 0x7f ? '?' : character;
    }
    return shown;
}
