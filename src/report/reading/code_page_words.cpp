/*
 * Turns words written in a code page into UTF-8. The converter has two forms with the same convert
 * method: on Windows it goes through UTF-16, elsewhere through iconv. Objects come from the open
 * functions, which return null when no converter can be had, so an existing object always has one.
 * A word is converted only if it is not UTF-8 already, and the result is used only if it passes
 * the check for printable characters.
 */
#include "reading/code_page_words.hpp"

#include "record_format/utf8_decoding.hpp"

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

bool is_utf8(std::string_view word)
{
    for (std::size_t at = 0; at < word.size();) {
        // ASCII bytes are complete characters, so they skip the decoder.
        if (static_cast<unsigned char>(word[at]) < 0x80) {
            ++at;
            continue;
        }
        const decoded_character character = decode_utf8(word, at);
        if (!character.valid) {
            return false;
        }
        at += character.length;
    }
    return true;
}

namespace {

// The C1 controls: what some converters give for a byte a code page leaves
// unassigned, where others refuse it.
bool is_printable(char32_t code)
{
    return code >= 0x20 && code != 0x7f && !(code >= 0x80 && code <= 0x9f);
}

// Whether every character of the converted text is printable, as every
// character a code page assigns to a byte past 127 is.
bool all_printable(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const decoded_character character = decode_utf8(text, at);
        // Only characters from 0x80 up are tested, so a tab or another ASCII control in the word
        // does not make it fail.
        if (!character.valid || (character.code >= 0x80 && !is_printable(character.code))) {
            return false;
        }
        at += character.length;
    }
    return true;
}

}  // namespace

#ifdef _WIN32

struct code_page_words::converter {
    unsigned code_page = 0;

    bool convert(std::string_view word, std::string& converted) const
    {
        const int size = static_cast<int>(word.size());
        // The call without a buffer only measures. The flag makes invalid input fail instead of
        // being replaced. As the length is passed, no terminator is needed or counted.
        const int wide_size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, word.data(), size, nullptr, 0);
        if (wide_size <= 0) {
            return false;
        }
        std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
        MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, word.data(), size, wide.data(), wide_size);
        // Measured first and then written, as above, since one UTF-16 unit may need several bytes.
        const int utf8_size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
        if (utf8_size <= 0) {
            return false;
        }
        converted.assign(static_cast<std::size_t>(utf8_size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, converted.data(), utf8_size, nullptr, nullptr);
        return true;
    }
};

std::unique_ptr<code_page_words> code_page_words::open(int code_page)
{
    // UTF-8 needs no converter, since as_utf8 returns such words unchanged.
    if (code_page <= 0 || code_page == CP_UTF8 || IsValidCodePage(static_cast<UINT>(code_page)) == 0) {
        return nullptr;
    }
    auto made = std::make_unique<converter>();
    made->code_page = static_cast<unsigned>(code_page);
    return std::unique_ptr<code_page_words>(new code_page_words(std::move(made), code_page));
}

#else

struct code_page_words::converter {
    iconv_t descriptor = nullptr;  // an open descriptor, or nothing

    ~converter()
    {
        if (descriptor != nullptr) {
            iconv_close(descriptor);
        }
    }

    bool convert(std::string_view word, std::string& converted) const
    {
        // Null arguments put the descriptor back in its initial state, so a word that failed
        // halfway cannot affect the next. The descriptor carries state even though this method is
        // const, hence one converter per thread (another).
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        // A byte becomes at most four bytes of UTF-8.
        converted.assign(word.size() * 4, '\0');
        // iconv takes a pointer to non-const input but only reads from it.
        char* in = const_cast<char*>(word.data());
        std::size_t in_left = word.size();
        char* out = converted.data();
        std::size_t out_left = converted.size();
        if (iconv(descriptor, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) {
            return false;
        }
        // out_left is the unused rest. The 7 bytes of "Citro\x89n" get a buffer of 28; in code
        // page 850 the result takes 8, which leaves 20.
        converted.resize(converted.size() - out_left);
        return true;
    }
};

std::unique_ptr<code_page_words> code_page_words::open(int code_page)
{
    if (code_page <= 0 || code_page == 65001) {
        return nullptr;
    }
    // Code page 850 is asked for as "CP850".
    const iconv_t descriptor = iconv_open("UTF-8", ("CP" + std::to_string(code_page)).c_str());
    // iconv_open's failure is the descriptor -1.
    if (reinterpret_cast<std::intptr_t>(descriptor) == -1) {
        // Returned before a converter is made, because its destructor would take -1 for an open
        // descriptor.
        return nullptr;
    }
    auto made = std::make_unique<converter>();
    made->descriptor = descriptor;
    return std::unique_ptr<code_page_words>(new code_page_words(std::move(made), code_page));
}

#endif

code_page_words::code_page_words(std::unique_ptr<converter> made, int code_page)
    : converter_(std::move(made)), code_page_(code_page)
{
}

std::unique_ptr<code_page_words> code_page_words::open_assumed()
{
    constexpr int western_european = 1252;
#ifdef _WIN32
    // A system whose ANSI code page is UTF-8 itself saves no other.
    const auto system = static_cast<int>(GetACP());
    std::unique_ptr<code_page_words> words = open(system == CP_UTF8 ? western_european : system);
#else
    std::unique_ptr<code_page_words> words = open(western_european);
#endif
    if (words) {
        // Set here and copied in another(); a code page opened by number stays marked as given.
        words->assumed_ = true;
    }
    return words;
}

std::unique_ptr<code_page_words> code_page_words::another() const
{
    // Opens a fresh converter instead of sharing this one. It can fail as open can, so callers
    // must expect null.
    std::unique_ptr<code_page_words> words = open(code_page_);
    if (words) {
        words->assumed_ = assumed_;
    }
    return words;
}

// Defined here, where converter is a complete type, as unique_ptr needs to delete it.
code_page_words::~code_page_words() = default;

std::string_view code_page_words::as_utf8(std::string_view word, std::string& converted) const
{
    // The tests run from left to right, so valid UTF-8 never reaches the converter. The result is
    // a view of either `word` or `converted`, and both must outlive it; when `word` comes back,
    // `converted` may hold leftovers of a failed attempt.
    if (is_utf8(word) || !converter_->convert(word, converted) || !all_printable(converted)) {
        return word;
    }
    return converted;
}
