#pragma once

#include "figures/purchase_figures.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/purchase_reading.hpp"
#include "record_format/record_line.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

// Two spellings of a car type that differ only in capitals: the rarer one,
// named at its first line, and the more frequent one.
struct capitals_pair {
    std::string_view rarer;
    std::uint64_t rarer_purchases = 0;
    std::string_view usual;
    std::uint64_t usual_purchases = 0;
    // Counted as one car type, under the spelling every table shows (the
    // most frequent of all its spellings), or apart, as recorded.
    bool counted_together = false;
    std::string_view counted_as;
};

// A car type of one or two purchases that looks like another typed
// another way once, named at its first line: its reading lies between two
// of the other's, the one before and the one after it.
struct car_type_typed_another_way {
    std::string_view typed;
    std::uint64_t purchases = 0;
    std::string_view alike;
    double reading_before = 0;
    std::uint64_t line_before = 0;
    double reading_after = 0;
    std::uint64_t line_after = 0;
    // Counted with the other car type, or apart, as recorded.
    bool counted_together = false;
};

// How widely a car type's figures and prices spread (the middle half's span
// over their median), where too widely for a slip to stand out.
struct too_wide_spread {
    std::optional<double> figures;
    std::optional<double> prices;
};

// What the figures find wrong with the lines of the record file, handed on
// in file order (pairs of spellings at the end): what was found, in kinds,
// lines and numbers, for the writing stage to put into words and to count.
class problem_sink {
public:
    problem_sink() = default;
    problem_sink(const problem_sink&) = delete;
    problem_sink& operator=(const problem_sink&) = delete;
    virtual ~problem_sink() = default;

    // Whether any problem handed on from now on may be named in full; once
    // not, problems are only counted, and their order does not matter.
    virtual bool names_more() const = 0;

    // A line that is no purchase, and why, in the reading's words, and how
    // it looks.
    virtual void skipped(std::uint64_t line, std::string_view reason, skipped_look look) = 0;
    // A purchase in question: a slip of the log, mended or kept out.
    virtual void slip(std::uint64_t line, const stored_purchase& purchase, const purchase_figures& figures) = 0;
    // A date not read in the order asked for; `reads_month_first` when it
    // reads the other way.
    virtual void unread_date(std::uint64_t line, std::string_view date, date_problem problem,
                             bool reads_month_first) = 0;
    // Rows of an export or sheet whose dates are in no form read: `rows`
    // of them, in the column `column` (empty where the dates are split over
    // columns), the first on `first_line` as `date`. Named once for the
    // file.
    virtual void unread_date_form(std::uint64_t first_line, std::string_view date, std::uint64_t rows,
                                  std::string_view column) = 0;
    virtual void car_type_not_utf8(std::uint64_t line, std::string_view car_type) = 0;
    // The first word not UTF-8, `word` as read in `code_page`, which no
    // option gave: named once for the run.
    virtual void read_in_assumed_code_page(std::uint64_t line, std::string_view word, int code_page) = 0;
    virtual void other_capitals(std::uint64_t line, const capitals_pair& pair) = 0;
    virtual void typed_another_way(std::uint64_t line, const car_type_typed_another_way& stray) = 0;
    // A car type whose figures, or prices, or both, spread too widely to
    // judge: taken as recorded. Named at its first line.
    virtual void taken_as_recorded(std::uint64_t line, std::string_view car_type, const too_wide_spread& spread) = 0;
    // A car type whose owner marked no purchase a full fill: its figure
    // runs from its first purchase to its last. Named at its first line.
    virtual void never_marked_full(std::uint64_t line, std::string_view car_type) = 0;
    // A car type whose readings look typed with a point for thousands, as
    // `first_reading` is: its figures are not shown.
    virtual void thousands_point(std::uint64_t line, std::string_view car_type, const exact_decimal& first_reading) = 0;
    // A file, from `first_line` on, whose `purchases` are all purchases of
    // other files again (the first of them at `original_line`): named
    // once, each counted once.
    virtual void file_copied(std::uint64_t first_line, std::uint64_t purchases, std::uint64_t original_line) = 0;
    // Slips of purchases outside the dates asked for: judged, not named.
    virtual void slips_outside_range(std::uint64_t count) = 0;
};
