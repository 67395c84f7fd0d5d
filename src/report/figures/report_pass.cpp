#include "report_pass.hpp"

#include "number_text_form.hpp"
#include "terminal_text.hpp"
#include "utf8_decoding.hpp"

#include <utility>

namespace {

// A date word in a message: the first few dozen characters of it.
std::string quoted_word(std::string_view word)
{
    constexpr std::size_t longest_shown = 40;
    const std::size_t at = leading_characters_length(word, longest_shown);
    return '"' + escape_for_terminal(word.substr(0, at)) + (at < word.size() ? "\xE2\x80\xA6\"" : "\"");
}

}  // namespace

report_pass::report_pass(const purchase_selection& selection, line_problems* problems, purchase_action action,
                         const code_page_words* words)
    : selection_(selection), problems_(problems), action_(std::move(action)), words_(words)
{
}

void report_pass::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    if (words_ != nullptr) {
        stored_purchase read = purchase;
        read.car_type = words_->as_utf8(purchase.car_type, car_type_text_);
        read.date = words_->as_utf8(purchase.date, date_text_);
        count(line_number, read);
        return;
    }
    count(line_number, purchase);
}

void report_pass::name_a_car_type_not_utf8(std::uint64_t line_number, std::string_view car_type)
{
    named_a_car_type_not_utf8_ = true;
    problems_->add(problem_kind::car_type_not_utf8, line_number,
                   problems_->names_next()
                       ? "the car type " + quoted_word(car_type) +
                             " is not UTF-8; --code-page reads such words in the code page they were typed in, "
                             "such as 850 or 1252"
                       : std::string());
}

void report_pass::count(std::uint64_t line_number, const stored_purchase& purchase)
{
    ++purchases_;
    const purchase_figures figures = totals_.add(line_number, purchase);
    // A car type is looked at once, when it first appears.
    if (words_ == nullptr && !named_a_car_type_not_utf8_ && problems_ != nullptr &&
        totals_.cars()[figures.car_index].purchases == 1 && !is_utf8(purchase.car_type)) {
        name_a_car_type_not_utf8(line_number, purchase.car_type);
    }
    if (problems_ != nullptr && figures.reading_not_above_previous) {
        problems_->add(problem_kind::reading_not_above_previous, line_number,
                       problems_->names_next()
                           ? "the odometer reading " + format_number(purchase.odometer) +
                                 " is not above the car type's previous one, " +
                                 format_number(figures.previous_odometer) + " on line " +
                                 std::to_string(figures.previous_line) + "; this purchase has no consumption figure"
                           : std::string());
    }
    if (!selection_.reads_dates) {
        action_(line_number, purchase, figures, std::nullopt);
        return;
    }
    // Without a range, a purchase whose date is not read still counts
    // where no date is needed; with one, it lies in no range.
    const std::optional<calendar_date> date = selected_date(line_number, purchase.date);
    if (date ? selection_.selects(*date) : !selection_.has_range()) {
        action_(line_number, purchase, figures, date);
    }
}

std::optional<calendar_date> report_pass::selected_date(std::uint64_t line_number, std::string_view word)
{
    const date_reading reading = read_date(word, selection_.order);
    if (reading.problem == date_problem::none) {
        return reading.date;
    }
    if (problems_ != nullptr) {
        problems_->add(problem_kind::unreadable_date, line_number,
                       problems_->names_next()
                           ? "the date " + quoted_word(word) +
                                 (reading.problem == date_problem::no_such_day ? " is not a day of the calendar"
                                                                               : " is not a date the report reads") +
                                 "; this purchase is in no period"
                           : std::string());
    }
    return std::nullopt;
}

void report_pass::skipped(std::uint64_t line_number, const std::string& reason)
{
    ++skipped_lines_;
    if (problems_ != nullptr) {
        problems_->add(problem_kind::skipped_line, line_number,
                       problems_->names_next() ? "skipped: " + reason : std::string());
    }
}
