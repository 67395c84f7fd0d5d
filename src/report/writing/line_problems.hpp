#pragma once

#include "figures/problem_sink.hpp"
#include "writing/problem_text.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The problems of a run's lines, for standard error, put into words. Like a
// compiler's error limit: the first few are named in full as FILE:LINE: …,
// the rest only counted, with one line per kind at the end, so a file of
// the wrong kind cannot flood the terminal. Written through a buffer.
class line_problems final : public problem_sink {
public:
    static constexpr std::uint64_t usually_named = 100;

    // Names at most `named_at_most` lines, never fewer than usually_named;
    // past usually_named, lines like one that a hint explains are named
    // too.
    line_problems(const record_places& places, std::ostream& errors, std::uint64_t named_at_most);
    // The problems of one record file, named `file_name`.
    line_problems(const std::string& file_name, std::ostream& errors, std::uint64_t named_at_most);
    line_problems(const line_problems&) = delete;
    line_problems& operator=(const line_problems&) = delete;
    ~line_problems() override = default;

    bool names_more() const override { return named_ < named_at_most_ || first_named_.size() < usually_named; }
    void skipped(std::uint64_t line, std::string_view reason, skipped_look look) override;
    void slip(std::uint64_t line, const stored_purchase& purchase, const purchase_figures& figures) override;
    void unread_date(std::uint64_t line, std::string_view date, date_problem problem,
                     bool reads_month_first) override;
    void unread_date_form(std::uint64_t first_line, std::string_view date, std::uint64_t rows,
                          std::string_view column) override;
    void car_type_not_utf8(std::uint64_t line, std::string_view car_type) override;
    void read_in_assumed_code_page(std::uint64_t line, std::string_view word, int code_page) override;
    void other_capitals(std::uint64_t line, const capitals_pair& pair) override;
    void typed_another_way(std::uint64_t line, const car_type_typed_another_way& stray) override;
    void taken_as_recorded(std::uint64_t line, std::string_view car_type, const too_wide_spread& spread) override;
    void never_marked_full(std::uint64_t line, std::string_view car_type) override;
    void thousands_point(std::uint64_t line, std::string_view car_type, const exact_decimal& first_reading) override;
    void file_copied(std::uint64_t first_line, std::uint64_t purchases, std::uint64_t original_line) override;
    void slips_outside_range(std::uint64_t count) override;

    // Skipped lines past those handed on, only counted, of a look.
    void count_skipped(std::uint64_t count, skipped_look look);

    // The units a slip's readings, distances, fuel and prices are named in,
    // as the outputs show them (kilometres and litres unless set).
    void set_units(const measure_units& units) { units_ = units; }
    // The units each file keeps, by its index in the places: a slip is
    // named in its own file's units, as the file writes its values.
    void set_file_units(std::vector<measure_units> units) { file_units_ = std::move(units); }
    // Counts what was not named, and writes everything out; call it once
    // all lines are read.
    void finish();
    // What a page shows of the problems, whatever standard error was
    // given: the first lines named in full, then a line per kind counting
    // the rest.
    std::vector<std::string> first_and_counted() const;
    // How many lines had a problem, named or counted.
    std::uint64_t lines() const;

private:
    // Adds a problem of line `line`; `compose` says what, without the
    // file's name and the line's number, and is asked only when the line is
    // named.
    template <typename Compose>
    void add(problem_kind kind, std::uint64_t line, Compose compose);
    void flush();
    std::string counted_line(std::size_t kind, std::uint64_t count, bool with_option) const;
    // What a line about the whole log begins with.
    std::string file_name() const;

    // "FILE:LINE" of a line of the run's files.
    std::string place(std::uint64_t line) const;
    // The units a line's numbers are named in: its own file's.
    const measure_units& units_of(std::uint64_t line) const;

    record_places own_places_;
    const record_places& places_;
    measure_units units_;
    std::vector<measure_units> file_units_;
    std::ostream& errors_;
    std::uint64_t named_at_most_;
    bool names_alike_;
    std::uint64_t named_ = 0;
    std::array<std::uint64_t, problem_kinds> not_named_{};
    std::array<bool, problem_kinds> hinted_{};
    std::string buffer_;
    std::vector<std::string> first_named_;
    // The line that counts the slips outside the dates asked for, if any.
    std::string outside_range_;
    std::array<std::uint64_t, problem_kinds> beyond_first_{};
    // Lines a line of a whole file stands for, past that one.
    std::uint64_t lines_in_one_ = 0;
};
