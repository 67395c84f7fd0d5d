/*
 * Puts stream buffers of its own between the console and the program: input turns UTF-16 into
 * UTF-8 one console read at a time, and output gathers UTF-8 bytes and writes them as UTF-16. Each
 * standard handle is tested separately, so a redirected one keeps the stream it was given while
 * the others are replaced. Output waits until 4096 bytes have gathered or a flush comes; the tie
 * between input and output flushes before a read, and the destructor flushes what is left.
 */
#include "console/console_text.hpp"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include <windows.h>

namespace {

bool is_console(HANDLE handle)
{
    // GetConsoleMode fails for pipes and files, which is what tells them from a console.
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

// Typed lines, read as UTF-16 from the console and handed on as UTF-8 with
// the line end as "\n", as a text-mode stream gives it. Ctrl+Z ends the
// input, as it does for the C runtime's console.
class console_input_buffer : public std::streambuf {
public:
    explicit console_input_buffer(HANDLE console) : console_(console) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        // Once the end is seen the console is not read again, so the end of input is lasting.
        if (ended_) {
            return traits_type::eof();
        }
        // Keep the last character read, so it can be put back.
        const bool keep_last = !line_.empty();
        const char last = keep_last ? line_.back() : '\0';
        line_.assign(keep_last ? 1 : 0, last);
        // One read can add nothing, for example when it brings only the first half of a surrogate
        // pair. Returning then would look like the end of input, so reading goes on until there is
        // a new byte or the input ends.
        while (line_.size() <= (keep_last ? 1U : 0U) && !ended_) {
            read_some();
        }
        // Text typed before Ctrl+Z in the same read is still handed on; the end is reported by the
        // next call.
        if (line_.size() <= (keep_last ? 1U : 0U)) {
            return traits_type::eof();
        }
        // Reading starts after the kept character. When "cd\n" follows "ab\n", line_ holds
        // "\ncd\n" and the next character is at index 1, which leaves one place to step back.
        setg(line_.data(), line_.data() + (keep_last ? 1 : 0), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    void read_some()
    {
        wchar_t typed[4096];
        DWORD count = 0;
        if (ReadConsoleW(console_, typed, sizeof typed / sizeof typed[0], &count, nullptr) == 0 || count == 0) {
            ended_ = true;
            return;
        }
        // The half kept from the previous read goes in front, so the pair is whole again before it
        // is converted.
        std::wstring text = pending_surrogate_;
        pending_surrogate_.clear();
        for (DWORD index = 0; index < count; ++index) {
            const wchar_t character = typed[index];
            if (character == 0x1a) {  // Ctrl+Z
                ended_ = true;
                break;
            }
            if (character == L'\r' && index + 1 < count && typed[index + 1] == L'\n') {
                continue;
            }
            text += character;
        }
        // A surrogate pair cut at the end of the read waits for its half.
        if (!ended_ && !text.empty() && text.back() >= 0xd800 && text.back() <= 0xdbff) {
            // The range holds first halves of pairs. U+1F600 arrives as 0xd83d and 0xde00, and
            // both must be in the same conversion to give one character.
            pending_surrogate_ = text.back();
            text.pop_back();
        }
        append_utf8(text);
    }

    void append_utf8(const std::wstring& text)
    {
        if (text.empty()) {
            return;
        }
        const int wide_size = static_cast<int>(text.size());
        // The first call only measures and the second fills the space added behind what line_
        // already holds. The length is passed in, so no terminating zero is counted.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_size, nullptr, 0, nullptr, nullptr);
        if (size <= 0) {
            return;
        }
        const std::size_t start = line_.size();
        line_.resize(start + static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_size, &line_[start], size, nullptr, nullptr);
    }

    HANDLE console_;
    std::string line_;
    std::wstring pending_surrogate_;
    bool ended_ = false;
};

// Text written as UTF-8, shown on the console as UTF-16, each "\n" as the
// platform's line end. A character cut at the end of a write waits for the
// rest of its bytes.
class console_output_buffer : public std::streambuf {
public:
    explicit console_output_buffer(HANDLE console) : console_(console) {}

protected:
    // No put area is ever set, so single characters arrive here one by one. An end-of-file
    // argument adds nothing and still reports success.
    int_type overflow(int_type character) override
    {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            pending_ += traits_type::to_char_type(character);
            if (pending_.size() >= 4096) {
                write_complete_characters();
            }
        }
        return traits_type::not_eof(character);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.size() >= 4096) {
            write_complete_characters();
        }
        return count;
    }

    // A flush writes whole characters only; the bytes of an unfinished one stay in pending_ until
    // a later write completes it.
    int sync() override
    {
        write_complete_characters();
        return 0;
    }

private:
    void write_complete_characters()
    {
        // Up to the last whole UTF-8 character.
        std::size_t end = pending_.size();
        // Steps back over continuation bytes to just behind the last character's first byte, four
        // at most. For "A" followed by 0xD0 alone, lead stays 2; 0xD0 announces two bytes, 1 + 2
        // exceeds 2, so end becomes 1: "A" is written and 0xD0 waits.
        std::size_t lead = end;
        while (lead > 0 && end - lead < 4 && (static_cast<unsigned char>(pending_[lead - 1]) & 0xc0) == 0x80) {
            --lead;
        }
        if (lead > 0) {
            const auto first = static_cast<unsigned char>(pending_[lead - 1]);
            // ASCII and a stray continuation byte count as one byte long, so neither is held back.
            const std::size_t length = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
            if (lead - 1 + length > end) {
                end = lead - 1;
            }
        }
        std::string whole;
        for (std::size_t index = 0; index < end; ++index) {
            if (pending_[index] == '\n') {
                whole += '\r';
            }
            whole += pending_[index];
        }
        pending_.erase(0, end);
        if (whole.empty()) {
            return;
        }
        const int size = static_cast<int>(whole.size());
        const int wide_size = MultiByteToWideChar(CP_UTF8, 0, whole.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(wide_size > 0 ? wide_size : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, whole.data(), size, wide.data(), wide_size);
        DWORD written = 0;
        WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }

    HANDLE console_;
    std::string pending_;
};

}  // namespace

// The streams are declared after the buffers they point to, so they are destroyed first. A member
// stays null where its handle is not a console.
struct console_text::console_buffers {
    std::unique_ptr<console_input_buffer> input_buffer;
    std::unique_ptr<console_output_buffer> output_buffer;
    std::unique_ptr<console_output_buffer> error_buffer;
    std::unique_ptr<std::istream> input;
    std::unique_ptr<std::ostream> output;
    std::unique_ptr<std::ostream> errors;
};

console_text::console_text(std::istream& standard_input, std::ostream& standard_output,
                           std::ostream& standard_error)
    : buffers_(std::make_unique<console_buffers>()), input_(&standard_input), output_(&standard_output),
      errors_(&standard_error)
{
    const HANDLE typed = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE shown = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE said = GetStdHandle(STD_ERROR_HANDLE);
    if (is_console(shown)) {
        buffers_->output_buffer = std::make_unique<console_output_buffer>(shown);
        buffers_->output = std::make_unique<std::ostream>(buffers_->output_buffer.get());
        output_ = buffers_->output.get();
    }
    if (is_console(said)) {
        buffers_->error_buffer = std::make_unique<console_output_buffer>(said);
        buffers_->errors = std::make_unique<std::ostream>(buffers_->error_buffer.get());
        // Unbuffered, as standard error is.
        buffers_->errors->setf(std::ios_base::unitbuf);
        errors_ = buffers_->errors.get();
    }
    if (is_console(typed)) {
        input_is_keyboard_ = true;
        buffers_->input_buffer = std::make_unique<console_input_buffer>(typed);
        buffers_->input = std::make_unique<std::istream>(buffers_->input_buffer.get());
        input_ = buffers_->input.get();
    }
    // Everything shown is on the screen before each read.
    input_->tie(output_);
}

console_text::~console_text()
{
    // This must come before buffers_ is destroyed: the buffers' own destructors write nothing, so
    // text still pending would be lost.
    output_->flush();
    errors_->flush();
}
