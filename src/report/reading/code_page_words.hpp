#pragma once

#include <memory>
#include <string>
#include <string_view>

// Words a record file holds in a code page instead of UTF-8: car types
// typed at a Windows console before the recorder stored what was typed as
// UTF-8 (Citroën as "Citro\x89n" in code page 850). The system's own
// converter reads them: iconv, or MultiByteToWideChar on Windows.
class code_page_words {
public:
    // Nothing when the system knows no such code page.
    static std::unique_ptr<code_page_words> open(int code_page);
    ~code_page_words();
    code_page_words(const code_page_words&) = delete;
    code_page_words& operator=(const code_page_words&) = delete;

    // `word` when it is UTF-8 already; otherwise its text in the code page,
    // made in `converted`, or `word` as it is when one of its bytes stands
    // for no printable character there (such a word is then shown escaped,
    // the same on every system).
    std::string_view as_utf8(std::string_view word, std::string& converted) const;

private:
    struct converter;
    explicit code_page_words(std::unique_ptr<converter> made);
    std::unique_ptr<converter> converter_;
};

// Whether all of `word` is UTF-8.
bool is_utf8(std::string_view word);
