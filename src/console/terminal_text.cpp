/*
 * Walks text one decoded character at a time, either to escape it or to add up its columns. Both
 * quoting functions go through in_quotes, which writes tabs itself and leaves the pieces between
 * them to escape_for_terminal. Width comes from two range tables, and a character in neither takes
 * one column.
 */
#include "console/terminal_text.hpp"

#include "record_format/utf8_decoding.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The upper range matters too: some terminals take U+009B as the start of an escape sequence, just
// like ESC and "[".
bool is_control(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

void append_escaped_bytes(std::string& text, std::string_view bytes)
{
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    for (const char byte : bytes) {
        // Unsigned, so that bytes from 0x80 up do not give a negative index. The bell, 0x07,
        // becomes \x07.
        const auto value = static_cast<unsigned char>(byte);
        text += "\\x";
        text += hex_digits[value >> 4];
        text += hex_digits[value & 0xF];
    }
}

using code_range = std::pair<char32_t, char32_t>;

// Both ends of a range belong to it, here and in the next table.
constexpr std::array<code_range, 8> zero_width{{
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
}};

constexpr std::array<code_range, 14> double_width{{
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
}};

template <std::size_t count>
bool in_ranges(const std::array<code_range, count>& ranges, char32_t code)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const code_range& range) { return code >= range.first && code <= range.second; });
}

}  // namespace

std::string escape_for_terminal(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        const std::string_view bytes = text.substr(at, character.length);
        // A control character is escaped by its bytes, not its code: U+009B becomes \xC2\x9B.
        if (!character.valid || is_control(character.code)) {
            append_escaped_bytes(escaped, bytes);
        } else {
            escaped += bytes;
        }
        // The loop relies on a length of at least one, for invalid bytes too; a zero would never
        // end it.
        at += character.length;
    }
    return escaped;
}

namespace {

// `shown` in quotes, its tabs as \t, "…" after it where `cut`.
std::string in_quotes(std::string_view shown, bool cut)
{
    std::string quoted = "\"";
    std::size_t from = 0;
    // Tabs are taken out before escaping, which would otherwise write them as \x09.
    for (std::size_t tab = shown.find('\t'); tab != std::string_view::npos; tab = shown.find('\t', from)) {
        quoted += escape_for_terminal(shown.substr(from, tab - from)) + "\\t";
        from = tab + 1;
    }
    quoted += escape_for_terminal(shown.substr(from));
    if (cut) {
        // The UTF-8 bytes of "…", added after the escaping and inside the closing quote.
        quoted += "\xE2\x80\xA6";
    }
    return quoted + '"';
}

}  // namespace

std::string quoted_value(std::string_view value)
{
    constexpr std::size_t longest_shown = 40;
    const std::size_t line_end = value.find_first_of("\r\n");
    const std::string_view line = value.substr(0, line_end);
    const std::size_t at = leading_characters_length(line, longest_shown);
    // A line end marks the value as cut even when its first line is short: "ab", a line feed and
    // "cd" give "ab…". Without a line end, the substr above takes the whole value.
    return in_quotes(line.substr(0, at), at < line.size() || line_end != std::string_view::npos);
}

std::string quoted_name(std::string_view name)
{
    return in_quotes(name, false);
}

std::size_t display_width(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        // Two wide characters such as "日本" take 4 columns; "e" followed by U+0301 takes 1.
        if (in_ranges(double_width, character.code)) {
            width += 2;
        } else if (!in_ranges(zero_width, character.code)) {
            width += 1;
        }
        at += character.length;
    }
    return width;
}
