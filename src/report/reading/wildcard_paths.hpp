#pragma once

#include <string>
#include <string_view>
#include <vector>

// File names with wildcards, as Windows programs take them ("*.txt",
// "2025-??.txt"): there the shell hands the pattern on as it is typed, and
// the program finds the files it names. Elsewhere the shell has already.

// Whether the last part of `path` holds a wildcard: * or ?.
bool has_wildcards(std::string_view path);
// The files in the pattern's folder whose names match its last part, any
// letter in either capitals, sorted by name; none where none matches.
std::vector<std::string> matching_files(const std::string& pattern);
// Whether `name` matches `pattern`: * for any run of characters, ? for any
// one, letters in any capitals.
bool name_matches(std::string_view pattern, std::string_view name);
