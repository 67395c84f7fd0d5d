/*
 * Takes the problems of lines as they are reported, puts them into words and sends them to the
 * error stream in blocks. Most reporting methods hand a kind and a text to add, which names the
 * line or counts it. Two tallies run side by side: what the stream did not name, which finish
 * turns into closing lines, and what lies past the first named lines, which first_and_counted
 * gives to a page. Both are complete only once the last line has been reported.
 */
#include "writing/line_problems.hpp"

#include "writing/problem_text.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

constexpr std::size_t buffer_size = std::size_t{64} << 10;

// Kinds of which one named line is enough unless the limit is raised; their closing count does not
// offer the option either.
bool is_hint(problem_kind kind)
{
    return kind == problem_kind::comma_separated_line || kind == problem_kind::spaces_for_tabs ||
           kind == problem_kind::month_first_date;
}

}  // namespace

// The limit is lifted to usually_named, while names_alike_ looks at the number as given: 20 names
// up to 100 lines and only counts repeats of a hint, 500 names up to 500 lines, those repeats too.
line_problems::line_problems(const record_places& places, std::ostream& errors, std::uint64_t named_at_most)
    : places_(places), errors_(errors), named_at_most_(std::max(named_at_most, usually_named)),
      names_alike_(named_at_most > usually_named)
{
    buffer_.reserve(buffer_size);
}

// places_ refers to own_places_ in the same object, so the file added in the body is seen through
// it.
line_problems::line_problems(const std::string& file_name, std::ostream& errors, std::uint64_t named_at_most)
    : places_(own_places_), errors_(errors), named_at_most_(std::max(named_at_most, usually_named)),
      names_alike_(named_at_most > usually_named)
{
    own_places_.add_file(file_name, 0);
    buffer_.reserve(buffer_size);
}

std::string line_problems::place(std::uint64_t line) const
{
    return file_name_text(places_.name(places_.file_of(line))) + ':' + std::to_string(places_.line_in_file(line));
}

template <typename Compose>
void line_problems::add(problem_kind kind, std::uint64_t line, Compose compose)
{
    // With a limit of 100, the first 100 of 250 skipped lines are named and kept, and the other
    // 150 go into both tallies. With a limit of 1000 all 250 are named, yet 150 still count as
    // beyond the first.
    const auto index = static_cast<std::size_t>(kind);
    // After its hint, a line like it is only counted.
    const bool alike = is_hint(kind) && hinted_[index] && !names_alike_;
    // Set after the test above, so the first line of a hint's kind is not taken for a repeat of
    // itself.
    hinted_[index] = true;
    const bool kept = first_named_.size() < usually_named && !alike;
    if (!kept) {
        ++beyond_first_[index];
    }
    // The limit is never below usually_named, so a line to be kept is not turned away here.
    // compose is not called for a line that is only counted, which spares building its text.
    if (alike || named_ >= named_at_most_) {
        ++not_named_[index];
        return;
    }
    // Standard error names at least the lines a page keeps.
    ++named_;
    std::string text = place(line) + ": ";
    text += compose();
    buffer_ += text;
    buffer_ += '\n';
    if (kept) {
        first_named_.push_back(std::move(text));
    }
    if (buffer_.size() >= buffer_size) {
        flush();
    }
}

void line_problems::skipped(std::uint64_t line, std::string_view reason, skipped_look look)
{
    if (look == skipped_look::spaces_for_tabs) {
        add(problem_kind::spaces_for_tabs, line, [] { return spaces_for_tabs_text(); });
        return;
    }
    if (look == skipped_look::comma_separated) {
        add(problem_kind::comma_separated_line, line, [] { return comma_separated_text(); });
        return;
    }
    add(problem_kind::skipped_line, line, [reason] { return "skipped: " + std::string(reason); });
}

void line_problems::count_skipped(std::uint64_t count, skipped_look look)
{
    const auto index = static_cast<std::size_t>(look == skipped_look::comma_separated   ? problem_kind::comma_separated_line
                                                : look == skipped_look::spaces_for_tabs ? problem_kind::spaces_for_tabs
                                                                                        : problem_kind::skipped_line);
    // No line is named here, so both tallies grow alike.
    not_named_[index] += count;
    beyond_first_[index] += count;
}

const measure_units& line_problems::units_of(std::uint64_t line) const
{
    const std::size_t file = places_.file_of(line);
    return file < file_units_.size() ? file_units_[file] : units_;
}

void line_problems::slip(std::uint64_t line, const stored_purchase& purchase, const purchase_figures& figures)
{
    // Capturing by reference holds because add calls compose before it returns and does not keep
    // it.
    add(slip_kind(figures), line,
        [&] { return slip_text(purchase, figures, line_words{&places_, line}, units_of(line)); });
}

void line_problems::unread_date(std::uint64_t line, std::string_view date, date_problem problem,
                                bool reads_month_first)
{
    add(reads_month_first ? problem_kind::month_first_date : problem_kind::unreadable_date, line,
        [&] { return unread_date_text(date, problem, reads_month_first); });
}

void line_problems::unread_date_form(std::uint64_t first_line, std::string_view date, std::uint64_t rows,
                                     std::string_view column)
{
    // A line of the whole file: kept among the first, as a line it stands
    // for would be.
    std::string text = file_name_text(places_.name(places_.file_of(first_line))) + ": " +
                       unread_date_form_text(date, rows, column, places_.line_in_file(first_line)) + '.';
    // Written whatever the limit says and without raising named_, unlike the lines that go through
    // add.
    buffer_ += text;
    buffer_ += '\n';
    if (first_named_.size() < usually_named) {
        first_named_.push_back(std::move(text));
    } else {
        ++beyond_first_[static_cast<std::size_t>(problem_kind::unreadable_date)];
    }
    // The line itself is counted once above, as kept or beyond, so only the rest is added: 40 rows
    // give 1 and 39. rows must be at least 1, or the subtraction would wrap round.
    lines_in_one_ += rows - 1;
}

void line_problems::car_type_not_utf8(std::uint64_t line, std::string_view car_type)
{
    add(problem_kind::car_type_not_utf8, line, [car_type] { return car_type_not_utf8_text(car_type); });
}

void line_problems::read_in_assumed_code_page(std::uint64_t line, std::string_view word, int code_page)
{
    add(problem_kind::car_type_not_utf8, line, [&] { return read_in_assumed_code_page_text(word, code_page); });
}

void line_problems::other_capitals(std::uint64_t line, const capitals_pair& pair)
{
    add(problem_kind::car_types_in_other_capitals, line, [&pair] { return other_capitals_text(pair); });
}

void line_problems::typed_another_way(std::uint64_t line, const car_type_typed_another_way& stray)
{
    add(problem_kind::car_type_typed_another_way, line,
        [&] { return typed_another_way_text(stray, line_words{&places_, line}, units_of(line)); });
}

void line_problems::never_marked_full(std::uint64_t line, std::string_view car_type)
{
    // Shares its kind with thousands_point and taken_as_recorded, so the three are counted in one
    // closing line.
    add(problem_kind::figures_not_judged, line, [&] { return never_marked_full_text(car_type); });
}

void line_problems::file_copied(std::uint64_t first_line, std::uint64_t purchases, std::uint64_t original_line)
{
    add(problem_kind::recorded_twice, first_line, [&] {
        return file_copied_text(purchases, file_name_text(places_.name(places_.file_of(original_line))),
                                line_words{&places_, first_line}(original_line));
    });
}

void line_problems::thousands_point(std::uint64_t line, std::string_view car_type, const exact_decimal& first_reading)
{
    add(problem_kind::figures_not_judged, line, [&] { return thousands_point_text(car_type, first_reading); });
}

void line_problems::taken_as_recorded(std::uint64_t line, std::string_view car_type, const too_wide_spread& spread)
{
    add(problem_kind::figures_not_judged, line, [&] { return taken_as_recorded_text(car_type, spread); });
}

void line_problems::slips_outside_range(std::uint64_t count)
{
    // Held back to stand last, after the counts, on the stream as on a page; lines() leaves it
    // out.
    outside_range_ = file_name() + ": " + slips_outside_range_text(count) + ".";
}

void line_problems::finish()
{
    // Each tally is zeroed once written, so a second call would not count the same lines again;
    // beyond_first_ stays as it is for first_and_counted.
    for (std::size_t kind = 0; kind < not_named_.size(); ++kind) {
        if (not_named_[kind] > 0) {
            buffer_ += counted_line(kind, not_named_[kind], !is_hint(static_cast<problem_kind>(kind))) + '\n';
        }
        not_named_[kind] = 0;
    }
    if (!outside_range_.empty()) {
        buffer_ += outside_range_ + '\n';
    }
    flush();
}

std::vector<std::string> line_problems::first_and_counted() const
{
    std::vector<std::string> lines = first_named_;
    for (std::size_t kind = 0; kind < beyond_first_.size(); ++kind) {
        if (beyond_first_[kind] > 0) {
            lines.push_back(counted_line(kind, beyond_first_[kind], false));
        }
    }
    if (!outside_range_.empty()) {
        lines.push_back(outside_range_);
    }
    return lines;
}

std::uint64_t line_problems::lines() const
{
    std::uint64_t count = first_named_.size() + lines_in_one_;
    for (const std::uint64_t beyond : beyond_first_) {
        count += beyond;
    }
    return count;
}

std::string line_problems::counted_line(std::size_t kind, std::uint64_t count, bool with_option) const
{
    return file_name() + ": " + counted_problems_text(static_cast<problem_kind>(kind), count) +
           (with_option ? " (--all-problems names every one)." : ".");
}

std::string line_problems::file_name() const
{
    // Counted over every file read, so named by the program where there
    // are several.
    return places_.files() == 1 ? file_name_text(places_.name(0)) : std::string("fuel_report");
}

void line_problems::flush()
{
    // With no text waiting, the stream is not touched at all.
    if (!buffer_.empty()) {
        errors_ << buffer_;
        errors_.flush();
        buffer_.clear();
    }
}
