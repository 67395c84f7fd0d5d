#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken expectation ends the run at once, so that the fuzzer reports
// the input (abort is what it watches for) and the replay test fails.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)

// Whether a message or a cell shows no infinity and no NaN as a number:
// "inf", "nan" as words of their own, outside the quotes that give a
// file's own text.
inline bool shows_no_infinity(std::string_view text)
{
    const auto letter = [](char each) { return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z'); };
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') {
            quoted = !quoted;
            continue;
        }
        const std::string_view rest = text.substr(at, 3);
        if (!quoted && (rest == "inf" || rest == "nan") && (at == 0 || !letter(text[at - 1])) &&
            (at + 3 == text.size() || !letter(text[at + 3]))) {
            return false;
        }
    }
    return true;
}
