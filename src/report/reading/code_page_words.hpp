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
    // The code page a file that is not UTF-8 is taken to be in where none
    // is given: on Windows the system's ANSI code page, as Excel saves a
    // plain CSV and Notepad an "ANSI" file; elsewhere Windows-1252, the
    // ANSI code page of Western Europe and the Americas.
    static std::unique_ptr<code_page_words> open_assumed();
    ~code_page_words();
    code_page_words(const code_page_words&) = delete;
    code_page_words& operator=(const code_page_words&) = delete;

    // `word` when it is UTF-8 already; otherwise its text in the code page,
    // made in `converted`, or `word` as it is when one of its bytes stands
    // for no printable character there (such a word is then shown escaped,
    // the same on every system).
    std::string_view as_utf8(std::string_view word, std::string& converted) const;

    int code_page() const { return code_page_; }
    // Whether the code page is assumed (open_assumed), not given.
    bool assumed() const { return assumed_; }
    // Another converter of the same code page, for another thread.
    std::unique_ptr<code_page_words> another() const;

private:
    struct converter;
    code_page_words(std::unique_ptr<converter> made, int code_page);
    std::unique_ptr<converter> converter_;
    int code_page_;
    bool assumed_ = false;
};

// Whether all of `word` is UTF-8.
bool is_utf8(std::string_view word);
