/*
 * On Windows the system's own command line is split into words and each is converted to UTF-8; if
 * the split fails, the narrow arguments are used, as on other systems.
 */
#include "console/command_line_words.hpp"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#ifdef _WIN32

namespace {

std::string utf8_of(const wchar_t* wide)
{
    // The size includes the terminating zero: "Лада" gives 9, an empty word 1 and a failure 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

std::vector<std::string> command_line_words(int argument_count, char** arguments)
{
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        // With an argument count of 0 the range is empty instead of starting past its end.
        return {arguments + std::min(argument_count, 1), arguments + argument_count};
    }
    std::vector<std::string> words;
    for (int index = 1; index < count; ++index) {
        words.push_back(utf8_of(wide[index]));
    }
    // The array and its words are one block, freed once after the copies are made.
    LocalFree(static_cast<HLOCAL>(wide));
    return words;
}

#else

std::vector<std::string> command_line_words(int argument_count, char** arguments)
{
    return {arguments + std::min(argument_count, 1), arguments + argument_count};
}

#endif
