#include "report_pass.hpp"

#include "letter_case.hpp"
#include "slip_messages.hpp"
#include "utf8_decoding.hpp"

#include <utility>

namespace {

std::string purchases_text(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " purchase" : " purchases");
}

}  // namespace

report_pass::report_pass(const purchase_selection& selection, line_problems* problems, purchase_action action,
                         const code_page_words* words)
    : selection_(selection), problems_(problems), action_(std::move(action)), words_(words),
      judging_(!selection.as_recorded, [this](held_purchase& held) { hand_on(held); })
{
}

void report_pass::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    if (words_ != nullptr) {
        stored_purchase read = purchase;
        read.car_type = words_->as_utf8(purchase.car_type, car_type_text_);
        read.date = words_->as_utf8(purchase.date, date_text_);
        hold(line_number, read);
        return;
    }
    hold(line_number, purchase);
}

void report_pass::hold(std::uint64_t line_number, const stored_purchase& purchase)
{
    ++purchases_;
    const std::size_t car_count = totals_.cars().size();
    const std::size_t car_index = totals_.car_index(purchase.car_type);
    if (car_index == car_count) {
        first_lines_.push_back(line_number);
        link_other_capitals(car_index);
    }
    held_purchase& held = judging_.hold();
    held.line_number = line_number;
    held.car_index = car_index;
    held.purchase = purchase;
    held.text = purchase.date;
    if (selection_.reads_dates) {
        held.date = read_date(purchase.date, selection_.order);
    }
    judging_.take();
}

void report_pass::link_other_capitals(std::size_t car_index)
{
    std::vector<std::size_t>& same = by_small_letters_[small_letters(totals_.cars()[car_index].car_type)];
    for (const std::size_t other : same) {
        judging_.link_other_capitals(other, car_index);
        other_capitals_.emplace_back(other, car_index);
    }
    same.push_back(car_index);
}

void report_pass::skipped(std::uint64_t line_number, const std::string& reason)
{
    ++skipped_lines_;
    held_purchase& held = judging_.hold();
    held.line_number = line_number;
    held.skipped = true;
    held.text = reason;
    judging_.take();
}

void report_pass::finish()
{
    judging_.finish();
    name_other_capitals();
}

void report_pass::hand_on(held_purchase& held)
{
    const std::uint64_t line_number = held.line_number;
    if (held.skipped) {
        if (problems_ != nullptr) {
            problems_->add(problem_kind::skipped_line, line_number,
                           problems_->names_next() ? "skipped: " + held.text : std::string());
        }
        return;
    }
    const purchase_figures& figures = held.figures;
    stored_purchase& purchase = held.purchase;
    purchase.car_type = totals_.cars()[figures.car_index].car_type;
    purchase.date = held.text;
    totals_.add(purchase, figures);
    if (problems_ != nullptr) {
        // A car type is looked at once, when it first appears.
        if (words_ == nullptr && !named_a_car_type_not_utf8_ &&
            totals_.cars()[figures.car_index].sums.purchases == 1 && !is_utf8(purchase.car_type)) {
            name_a_car_type_not_utf8(line_number, purchase.car_type);
        }
        if (const std::optional<problem_kind> kind =
                in_question(figures.note) ? slip_kind(figures.note) : std::nullopt) {
            problems_->add(*kind, line_number,
                           problems_->names_next() ? slip_text(purchase, figures, totals_) : std::string());
        }
    }
    if (!selection_.reads_dates) {
        action_(line_number, purchase, figures, std::nullopt);
        return;
    }
    // Without a range, a purchase whose date is not read still counts
    // where no date is needed; with one, it lies in no range.
    if (held.date.problem != date_problem::none) {
        name_an_unread_date(line_number, held);
        if (!selection_.has_range()) {
            action_(line_number, purchase, figures, std::nullopt);
        }
        return;
    }
    if (selection_.selects(held.date.date)) {
        action_(line_number, purchase, figures, held.date.date);
    }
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

void report_pass::name_an_unread_date(std::uint64_t line_number, const held_purchase& held)
{
    if (problems_ == nullptr) {
        return;
    }
    problems_->add(problem_kind::unreadable_date, line_number,
                   problems_->names_next()
                       ? "the date " + quoted_word(held.text) +
                             (held.date.problem == date_problem::no_such_day ? " is not a day of the calendar"
                                                                             : " is not a date the report reads") +
                             "; this purchase is in no period"
                       : std::string());
}

void report_pass::name_other_capitals()
{
    if (problems_ == nullptr) {
        return;
    }
    for (auto [one, other] : other_capitals_) {
        const std::uint64_t one_count = totals_.cars()[one].sums.purchases;
        const std::uint64_t other_count = totals_.cars()[other].sums.purchases;
        // Named at the rarer one's first line, the one to mend.
        if (other_count > one_count) {
            std::swap(one, other);
        }
        problems_->add(
            problem_kind::car_types_in_other_capitals, first_lines_[other],
            problems_->names_next()
                ? "the car type " + quoted_word(totals_.cars()[other].car_type) + " (" +
                      purchases_text(totals_.cars()[other].sums.purchases) + ") differs from " +
                      quoted_word(totals_.cars()[one].car_type) + " (" +
                      purchases_text(totals_.cars()[one].sums.purchases) +
                      ") only in capitals; they are counted apart, so one of them may need mending"
                : std::string());
    }
}
