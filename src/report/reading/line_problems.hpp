#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// What can be wrong with a line of the record file, each counted on its own.
enum class problem_kind {
    skipped_line,
    reading_not_above_previous,
    unreadable_date,
    car_type_not_utf8,
    mistyped_reading,
    top_up,
    fill_not_recorded,
    price_far_off,
    car_types_in_other_capitals,
};
constexpr std::size_t problem_kinds = 9;

// The problems of a run's lines, for standard error. Like a compiler's error
// limit: the first few are named in full as FILE:LINE: …, the rest only
// counted, with one line per kind at the end, so a file of the wrong kind
// cannot flood the terminal. Written through a buffer.
class line_problems {
public:
    static constexpr std::uint64_t usually_named = 100;

    // Names at most `named_at_most` lines, never fewer than usually_named.
    line_problems(std::string file_name, std::ostream& errors, std::uint64_t named_at_most);
    line_problems(const line_problems&) = delete;
    line_problems& operator=(const line_problems&) = delete;

    // Whether the next problem is named in full; when not, its text need
    // not be composed.
    bool names_next() const { return named_ < named_at_most_; }
    // A problem of line `line_number`; `text` says what, without the
    // file's name and the line's number.
    void add(problem_kind kind, std::uint64_t line_number, std::string_view text);
    // Counts what was not named, and writes everything out; call it once
    // all lines are read.
    void finish();
    // What a page shows of the problems, whatever standard error was
    // given: the first lines named in full, then a line per kind counting
    // the rest.
    std::vector<std::string> first_and_counted() const;

private:
    void flush();
    std::string counted_line(std::size_t kind, std::uint64_t count, bool with_option) const;

    std::string file_name_;
    std::ostream& errors_;
    std::uint64_t named_at_most_;
    std::uint64_t named_ = 0;
    std::array<std::uint64_t, problem_kinds> not_named_{};
    std::string buffer_;
    std::vector<std::string> first_named_;
    std::array<std::uint64_t, problem_kinds> beyond_first_{};
};
