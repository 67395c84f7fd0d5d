#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records of a comma-separated file (RFC 4180, read leniently as
// spreadsheets and apps write it), fed the file's lines one after another:
// fields split at the separator, a field that starts with a quote running
// to its closing quote (a doubled quote in it is one quote, a separator or
// a line end in it is part of it, text after its closing quote is kept),
// the spaces and tabs around each field's text dropped. A record whose
// quote is still open after `longest_quoted_record` bytes, or at the end of
// the file, ends there.
class csv_records {
public:
    static constexpr std::size_t longest_quoted_record = std::size_t{64} << 10;

    explicit csv_records(char separator = ',') : separator_(separator) {}
    void set_separator(char separator) { separator_ = separator; }

    // Takes a line without its line end; true when it completes a record,
    // which fields() and line_number() then tell until the next call.
    bool take(std::uint64_t line_number, std::string_view line);
    // At the end of the file: true when a record was left open, which
    // then ends.
    bool finish();

    const std::vector<std::string_view>& fields() const { return fields_; }
    // The line the record starts on.
    std::uint64_t line_number() const { return first_line_; }
    // Whether every field is empty: a blank line, or separators alone.
    bool is_blank() const;
    // Whether a record of several lines is open: its quote not yet closed.
    bool in_record() const { return open_; }

private:
    // Splits `text` into the record's fields, each a view into it or, for
    // a field with a doubled quote, into `unquoted_`; false where a quote is
    // left open at its end.
    bool split(std::string_view text);

    char separator_;
    // The text of a record of several lines so far, joined by line feeds.
    std::string text_;
    std::string unquoted_;
    std::vector<std::string_view> fields_;
    bool open_ = false;
    std::uint64_t first_line_ = 0;
};

// How many commas, semicolons and tabs a line holds outside quotes: what
// tells the separator a spreadsheet saved a file with.
struct separator_counts {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
};
separator_counts count_separators(std::string_view line);
