#pragma once

#include <string>
#include <string_view>

// `text` with its capitals as small letters, for telling words that differ
// only in capitals: the letters of Latin (with Latin-1's and Latin
// Extended-A's accented ones), Greek and Cyrillic. Bytes that are not
// UTF-8 stay as they are.
std::string small_letters(std::string_view text);

// What tells one car type from another: its small letters, with a space
// written as `_`, as the recorder asks a name of several words to be typed
// (`Cuore 2008` in another app, `Cuore_2008` here, `cuore_2008` once).
std::string car_type_key(std::string_view car_type);
