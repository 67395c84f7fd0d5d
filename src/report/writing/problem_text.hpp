#pragma once

#include "figures/problem_sink.hpp"
#include "figures/purchase_figures.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/measure_units.hpp"
#include "reading/record_places.hpp"
#include "record_format/record_line.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    car_type_typed_another_way,
    recorded_twice,
    figures_not_judged,
    figure_far_off,
    // Where one cause explains many lines, one hint names it and the lines
    // like it are counted.
    comma_separated_line,
    spaces_for_tabs,
    month_first_date,
};
constexpr std::size_t problem_kinds = 16;

// The words of the problems the figures find, for standard error, the page
// and the notes of --each.

// How a message names another line of the record files: "line 12", or
// "line 12 of a.txt" where several files are read and it lies in another
// file than `own_line`, the line the message is about.
struct line_words {
    const record_places* places = nullptr;
    std::uint64_t own_line = 0;
    std::string operator()(std::uint64_t line) const;
};
// A record file's name in a message: "<stdin>" for standard input, the
// name escaped for a terminal otherwise.
std::string file_name_text(const std::string& name);

// The kind a purchase in question is counted as.
problem_kind slip_kind(const purchase_figures& figures);
// What its problem line says: what was seen and what the report did with
// it.
// Readings, distances, fuel and prices are given in `units`, as the
// outputs show them.
std::string slip_text(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                      const measure_units& units);
// The short note --each shows beside a purchase; empty when nothing is in
// question and no stretch is bridged.
std::string slip_note(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                      const measure_units& units);

std::string comma_separated_text();
std::string spaces_for_tabs_text();
std::string unread_date_text(std::string_view date, date_problem problem, bool reads_month_first);
// Of the rows of a file whose dates are in no form read, the first on
// line `first_line` of its file.
std::string unread_date_form_text(std::string_view date, std::uint64_t rows, std::string_view column,
                                  std::uint64_t first_line);
std::string car_type_not_utf8_text(std::string_view car_type);
std::string read_in_assumed_code_page_text(std::string_view word, int code_page);
std::string other_capitals_text(const capitals_pair& pair);
std::string typed_another_way_text(const car_type_typed_another_way& stray, const line_words& lines,
                                   const measure_units& units);
std::string taken_as_recorded_text(std::string_view car_type, const too_wide_spread& spread);
std::string never_marked_full_text(std::string_view car_type);
// A car type whose readings look typed with a point for thousands, the
// first as `first_reading` (three digits after the point).
std::string thousands_point_text(std::string_view car_type, const exact_decimal& first_reading);
// A file whose purchases are all those of `original_file` again (or of
// other files), the first at `original_line` (as line_words names it).
std::string file_copied_text(std::uint64_t purchases, const std::string& original_file,
                             const std::string& original_line);
// "12 more lines skipped", for lines of a kind not named.
// Slips of purchases outside --from/--to, counted in one line.
std::string slips_outside_range_text(std::uint64_t count);
std::string counted_problems_text(problem_kind kind, std::uint64_t count);
