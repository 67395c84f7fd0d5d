#pragma once

#include <iosfwd>
#include <memory>

// The programs' standard streams. On Windows a console hands over typed
// text in its own code page, which holds few of the world's letters (a car
// type typed as "Škoda" arrives as "Skoda"), and shows bytes written to it
// in that code page too: where standard input, output or error is a
// console, text is read and written as the console's Unicode and passed
// on as UTF-8, so what was typed is what is stored and shown. Pipes and
// files, and every other system, keep the standard streams, byte for byte.
class console_text {
public:
    console_text(std::istream& standard_input, std::ostream& standard_output, std::ostream& standard_error);
    ~console_text();
    console_text(const console_text&) = delete;
    console_text& operator=(const console_text&) = delete;

    std::istream& input() { return *input_; }
    std::ostream& output() { return *output_; }
    std::ostream& errors() { return *errors_; }
    // Whether standard input is typed at a keyboard: a terminal, or a
    // console on Windows, rather than a pipe or a file.
    bool input_is_keyboard() const { return input_is_keyboard_; }

private:
    struct console_buffers;
    std::unique_ptr<console_buffers> buffers_;
    std::istream* input_;
    std::ostream* output_;
    std::ostream* errors_;
    bool input_is_keyboard_ = false;
};
