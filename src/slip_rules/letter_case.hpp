#pragma once

#include <string>
#include <string_view>

// `text` with its capitals as small letters, for telling words that differ
// only in capitals: the letters of Latin (with Latin-1's and Latin
// Extended-A's accented ones), Greek and Cyrillic. Bytes that are not
// UTF-8 stay as they are.
std::string small_letters(std::string_view text);
