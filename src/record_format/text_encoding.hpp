#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The encodings a record file is found in. The recorder writes UTF-8; a
// file saved again by Notepad as "Unicode" is UTF-16 with a byte-order mark
// (little endian, or big endian as "Unicode big endian"), which both
// programs keep: the report reads it, the recorder appends in it.
enum class text_encoding {
    utf8,
    utf16_little_endian,
    utf16_big_endian,
    // Neither program writes these; the recorder appends nothing to them.
    utf16_unmarked,  // zero bytes between letters, no byte-order mark
    utf32,
};

// The encoding a file's first bytes (some dozens, or all of a short file)
// show: its byte-order mark, or zero bytes every other byte.
text_encoding encoding_of(std::string_view first_bytes);
bool is_utf16(text_encoding encoding);
// Of UTF-16 without a byte-order mark, whether big endian: where its zero
// bytes come first.
bool unmarked_is_big_endian(std::string_view first_bytes);
// The encoding's name, as a message names it: "UTF-16 (little endian)".
std::string_view name_of(text_encoding encoding);

// UTF-16 text of whole code units (an odd last byte is dropped) as UTF-8;
// a surrogate without its other half as U+FFFD. With `pending`, a high
// surrogate at the end is kept there for the next block instead.
std::string utf8_of_utf16(std::string_view bytes, bool big_endian, char16_t* pending = nullptr);
// UTF-8 text as UTF-16; a byte that starts no valid character as U+FFFD.
std::string utf16_of_utf8(std::string_view text, bool big_endian);
