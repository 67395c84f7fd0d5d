/*
 * Takes the lines of a record file one by one, has their purchases judged, and hands the results
 * to the totals, the two purchase actions and the problem sink. hold finds the spelling and car
 * type, reads the date and passes the purchase to judging_, which calls back judged and decided,
 * often for earlier lines. Totals and counted_ are served at once, in the order of decisions. What
 * must be told in file order goes through wait into a heap, and tell_waiting releases it once
 * judging_ has decided the lines up to it. finish comes last, after the last line.
 */
#include "report_pass.hpp"

#include "utf8_decoding.hpp"

#include <algorithm>
#include <utility>

namespace {

// The heap's order: the later line below, and of one line, what is told
// later below.
template <typename Line>
bool told_later(const Line& one, const Line& other)
{
    // The standard heap keeps its greatest element in front, so comparing for the later line
    // brings the earliest there: sequence 5 is told before sequence 9.
    return one.sequence != other.sequence ? one.sequence > other.sequence : one.what > other.what;
}

}  // namespace

// judging_ is given this object as its listener while it is still being built, which works because
// its constructor only stores the reference.
report_pass::report_pass(const purchase_selection& selection, problem_sink* problems, purchase_action counted,
                         const code_page_words* words, purchase_action in_order)
    : selection_(selection), dates_(selection.order), problems_(problems), counted_(std::move(counted)), words_(words),
      in_order_(std::move(in_order)),
      judging_(!selection.as_recorded, *this), totals_(!selection.as_recorded)
{
}

void report_pass::watch_copies(const record_places& places)
{
    // This object owns the copies; judging_ keeps a bare pointer to them.
    copies_ = std::make_unique<copied_purchases>(places);
    judging_.watch_copies(copies_.get());
}

void report_pass::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    if (words_ != nullptr) {
        stored_purchase read = purchase;
        // Each text has a buffer of its own, so that converting the date leaves the converted car
        // type alone.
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
    const std::uint64_t sequence = judging_.next_sequence();
    // Both counts are taken before spelling_index, which may add a spelling or a car type. An
    // index equal to the earlier count is then a new one: with 3 spellings known, index 3 is the
    // fourth, seen first on this line.
    const std::size_t spellings = totals_.spellings();
    const std::size_t cars = totals_.cars().size();
    const std::size_t spelling = totals_.spelling_index(purchase.car_type);
    const std::size_t car_index = totals_.car_of(spelling);
    if (spelling == spellings) {
        first_lines_.push_back(line_number);
        // A car type is looked at once, when it first appears.
        if (problems_ != nullptr && words_ == nullptr && !named_a_car_type_not_utf8_ &&
            !is_utf8(purchase.car_type)) {
            named_a_car_type_not_utf8_ = true;
            wait(sequence, told::car_type_not_utf8, line_number).index = spelling;
        }
    }
    if (car_index == cars) {
        // Kept by car index, in step with the queue add_car appends; hold below needs that queue
        // to exist.
        first_of_cars_.emplace_back(line_number, sequence);
        judging_.add_car();
    }
    held_purchase& held = judging_.hold(car_index);
    held.line_number = line_number;
    held.spelling = spelling;
    held.purchase = purchase;
    if (selection_.reads_dates || selection_.dates_in_passing) {
        held.date = read_date(purchase.date, dates_);
        if (held.date.problem != date_problem::none && problems_ != nullptr && selection_.reads_dates) {
            waiting_line& unread = wait(sequence, told::unread_date, line_number);
            unread.text = purchase.date;
            unread.date = held.date;
            // A file typed month first fails day first on most of its days.
            unread.flag = dates_ == date_order::day_first &&
                          read_date(purchase.date, date_order::month_first).problem == date_problem::none;
        }
    }
    // The date as typed only where it is shown.
    if (in_order_) {
        held.date_text = purchase.date;
    }
    // This may call judged and decided on this object before it returns, for this purchase or for
    // earlier ones, so the slot must be complete by now.
    judging_.take();
    tell_passed();
}

void report_pass::skipped(std::uint64_t line_number, const std::string& reason, bool looks_comma_separated)
{
    ++skipped_lines_;
    if (problems_ != nullptr) {
        // Noted before judging_.skip, which uses up the sequence; afterwards next_sequence would
        // be that of the following line.
        waiting_line& skip = wait(judging_.next_sequence(), told::skipped_line, line_number);
        skip.text = reason;
        skip.flag = looks_comma_separated;
    }
    judging_.skip();
    tell_passed();
}

void report_pass::finish()
{
    // With all purchases decided, nothing waiting is held back any more, so it can be told before
    // the pairs of spellings. The judging results are copied into the totals before these are
    // finished.
    judging_.finish();
    tell_passed();
    for (std::size_t index = 0; index < totals_.cars().size(); ++index) {
        totals_.cars()[index].figures_judged = judging_.figures_judged(index);
        totals_.cars()[index].spread = judging_.spread(index);
    }
    totals_.finish();
    if (problems_ == nullptr) {
        return;
    }
    for (auto [one, other] : totals_.capitals_pairs()) {
        // Named at the rarer one's first line, the one to mend.
        if (totals_.purchases_spelled(other) > totals_.purchases_spelled(one)) {
            // After this `other` is the rarer spelling: counts of 3 for one and 40 for other are
            // exchanged. Equal counts stay as they are.
            std::swap(one, other);
        }
        problems_->other_capitals(first_lines_[other],
                                  {totals_.spelling(other), totals_.purchases_spelled(other), totals_.spelling(one),
                                   totals_.purchases_spelled(one), !selection_.as_recorded,
                                   totals_.cars()[totals_.car_of(one)].car_type});
    }
    if (slips_outside_range_ > 0) {
        problems_->slips_outside_range(slips_outside_range_);
    }
}

void report_pass::judged(std::size_t car_index)
{
    if (problems_ != nullptr && !judging_.figures_judged(car_index)) {
        // Told at the car type's first line, not at the line where its judging was settled, so
        // that line's sequence is used.
        const auto [line_number, sequence] = first_of_cars_[car_index];
        wait(sequence, told::figures_not_judged, line_number).index = car_index;
    }
}

void report_pass::decided(held_purchase& held, const purchase_figures& figures)
{
    stored_purchase& purchase = held.purchase;
    // The texts are set from what is kept beyond the reading of the line. Without an in_order_
    // action no date text was kept, so the date is empty here; held.date still has it as read.
    purchase.car_type = totals_.spelling(held.spelling);
    purchase.date = held.date_text;
    // The totals take in purchases outside the dates asked for too; only the actions below are
    // held to the range.
    totals_.add(purchase, figures, held.spelling);
    if (in_question(figures)) {
        ++totals_.cars()[figures.car_index].in_question;
        if (problems_ != nullptr && !within_range(held.date)) {
            ++slips_outside_range_;
        } else if (problems_ != nullptr) {
            // Once problems are only counted, their order is of no matter, so the slip skips the
            // heap and takes up no memory there.
            if (problems_->names_more()) {
                waiting_line& slip = wait(held.sequence, told::slip, held.line_number);
                slip.purchase = purchase;
                slip.figures = figures;
            } else {
                problems_->slip(held.line_number, purchase, figures);
            }
        }
    }
    // Called as soon as a purchase is decided, so purchases of different car types may come out of
    // file order. Lines recorded twice come through here too, with their note set.
    select(counted_, held.line_number, purchase, figures, held.date);
    if (in_order_) {
        waiting_line& shown = wait(held.sequence, told::purchase, held.line_number);
        shown.purchase = purchase;
        shown.figures = figures;
        // The text is copied because the held slot goes back to the ring and is filled again by a
        // later purchase.
        shown.text = held.date_text;
        shown.date = held.date;
    }
}

bool report_pass::within_range(const date_reading& date) const
{
    // A date not read lies in no range; it is named for itself.
    return !selection_.reads_dates || !selection_.has_range() ||
           (date.problem == date_problem::none && selection_.selects(date.date));
}

void report_pass::select(const purchase_action& action, std::uint64_t line_number, const stored_purchase& purchase,
                         const purchase_figures& figures, const date_reading& date) const
{
    // When dates are read only in passing, nothing is left out: the date is handed on if it could
    // be read, and none otherwise.
    if (!selection_.reads_dates) {
        const bool dated = selection_.dates_in_passing && date.problem == date_problem::none;
        action(line_number, purchase, figures, dated ? std::optional<calendar_date>(date.date) : std::nullopt);
        return;
    }
    // Without a range, a purchase whose date is not read still counts
    // where no date is needed; with one, it lies in no range.
    if (date.problem != date_problem::none) {
        if (!selection_.has_range()) {
            action(line_number, purchase, figures, std::nullopt);
        }
        return;
    }
    // With a range of January, a purchase of 3 February is dropped here without a word; its slip,
    // if any, was counted in decided.
    if (selection_.selects(date.date)) {
        action(line_number, purchase, figures, date.date);
    }
}

report_pass::waiting_line& report_pass::wait(std::uint64_t sequence, told what, std::uint64_t line_number)
{
    // The reference returned holds only until the next wait, which may move the lines, so fill it
    // in at once. The new line lies behind the first heaped_ ones and is not yet part of the heap.
    waiting_line& line = waiting_.emplace_back();
    line.sequence = sequence;
    line.what = what;
    line.line_number = line_number;
    // Pushed once filled in: see tell_passed.
    return line;
}

void report_pass::tell_waiting()
{
    // Lines were appended since the last call; they join the heap now.
    while (heaped_ < waiting_.size()) {
        // heaped_ grows first, so the range ends with the one line that is to join.
        std::push_heap(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(++heaped_),
                       told_later<waiting_line>);
    }
    const std::uint64_t passed = judging_.first_undecided();
    while (!waiting_.empty() && waiting_.front().sequence < passed) {
        std::pop_heap(waiting_.begin(), waiting_.end(), told_later<waiting_line>);
        // pop_heap has moved the earliest line to the back, where it is told in place. Nothing
        // called from here may add a waiting line, or the reference and the pop_back after it
        // would no longer fit.
        tell(waiting_.back());
        waiting_.pop_back();
        --heaped_;
    }
}

void report_pass::tell(waiting_line& line)
{
    // problems_ is used unchecked: the kinds that need it are put in the heap only when there is a
    // sink.
    switch (line.what) {
    case told::car_type_not_utf8:
        problems_->car_type_not_utf8(line.line_number, totals_.spelling(line.index));
        break;
    case told::figures_not_judged:
        problems_->figures_not_judged(line.line_number, totals_.cars()[line.index].car_type,
                                      judging_.spread(line.index));
        break;
    case told::slip:
        problems_->slip(line.line_number, line.purchase, line.figures);
        break;
    case told::unread_date:
        problems_->unread_date(line.line_number, line.text, line.date.problem, line.flag);
        break;
    case told::skipped_line:
        problems_->skipped(line.line_number, line.text, line.flag);
        break;
    case told::purchase:
        // Set only now, as the heap moves lines about while they wait and the date has to come
        // from this line's own text.
        line.purchase.date = line.text;
        select(in_order_, line.line_number, line.purchase, line.figures, line.date);
        break;
    }
}
