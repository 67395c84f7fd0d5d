/*
 * Hands each purchase of a log on with its figures, in the log's order. The constructor works out
 * which files are copies of others; walk then takes the figures from the judge of the purchase's
 * car type, adds them to the shared totals, reports what is wrong and lets select decide whether
 * the caller's action sees the purchase. Totals and reports belong to the first walk, which closes
 * with finish, so the totals are complete only after that. Every walk builds its judges anew,
 * because a judge moves on by one purchase with each decision.
 */
#include "figures/report_pass.hpp"

#include "figures/series_judge.hpp"
#include "record_format/utf8_decoding.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Marks a file as a copy by counting its purchases that repeat one of another file and comparing
// the count with all the purchases it holds. One purchase of its own is enough to leave the file
// unmarked, and its repeats are then reported one by one.
report_pass::report_pass(const purchase_log& log, const purchase_selection& selection, bool several_files,
                         const code_page_words* words, bool shows_dates)
    : log_(log), selection_(selection), words_(words), shows_dates_(shows_dates),
      series_(log, !selection.as_recorded, several_files), copies_(log.files().size(), false)
{
    const std::vector<purchase_log::file_read>& files = log.files();
    std::vector<std::size_t> copied(files.size(), 0);
    for (const car_series& car : series_.cars) {
        for (const auto& [index, original_line] : car.typed_twice) {
            // Finds the last file whose first purchase is not after the index. With files starting
            // at 0, 10 and 25, index 12 stops the search at 25, and one step back gives file 1.
            const auto file = static_cast<std::size_t>(
                std::upper_bound(files.begin(), files.end(), index,
                                 [](std::size_t value, const purchase_log::file_read& each) { return value < each.first; }) -
                files.begin() - 1);
            // A repeat of a line in the same file is no sign of a copy and adds nothing.
            copied[file] += log.places().file_of(original_line) != file ? 1U : 0U;
        }
    }
    for (std::size_t file = 0; file < files.size(); ++file) {
        // Without the test for more than zero, a file holding no purchases would pass as a copy, 0
        // being equal to 0.
        copies_[file] = copied[file] > 0 && copied[file] == files[file].end - files[file].first;
    }
}

void report_pass::walk(problem_sink* problems, const purchase_action& counted)
{
    const bool first_walk = !walked_;
    walked_ = true;
    if (!first_walk) {
        // Dropping the sink here silences every report below, so a second walk repeats none.
        problems = nullptr;
    }
    car_totals& totals = series_.totals;
    std::vector<series_judge> judges;
    judges.reserve(series_.cars.size());
    for (const car_series& car : series_.cars) {
        // Judges stand in the order of series_.cars, so one car index picks the judge, the series
        // and the totals.
        judges.emplace_back(log_, car);
    }
    // For each car type, the place in its typed_twice list that the walk has come to. It moves
    // only on a match, so the list must be in the order the walk meets the purchases: an entry out
    // of order would hold back all those after it.
    std::vector<std::size_t> next_typed_twice(series_.cars.size(), 0);
    std::vector<bool> car_seen(series_.cars.size(), false);
    std::vector<bool> spelling_seen(log_.spellings(), false);
    bool named_a_car_type_not_utf8 = false;
    std::uint64_t slips_outside_range = 0;
    const bool reads_dates = selection_.reads_dates || selection_.dates_in_passing;
    const purchase_log::file_read* file = nullptr;
    // An export's or a sheet's dates in a form not read are of its column
    // or its app, not slips of their lines: named once for the file where
    // more than one row has them.
    struct unread_forms {
        std::uint64_t first_line = 0;
        std::string first_date;
        std::uint64_t rows = 0;
    } unread;
    const auto name_unread_forms = [&] {
        if (problems != nullptr && unread.rows == 1) {
            problems->unread_date(unread.first_line, unread.first_date, date_problem::unknown_form, false);
        } else if (problems != nullptr && unread.rows > 1) {
            problems->unread_date_form(unread.first_line, unread.first_date, unread.rows, file->summary.date_column);
        }
        unread = unread_forms{};
    };
    // A file that is all a copy is named at its first purchase.
    bool in_a_copy = false;
    bool copy_named = false;
    const auto take_file = [&](const purchase_log::file_read& each) {
        if (file != nullptr) {
            // Must come before `file` changes, as the message takes the date column from the file
            // just ended.
            name_unread_forms();
        }
        file = &each;
        // The file's number comes from its address, so `each` has to be the element of
        // log_.files() itself and not a copy.
        in_a_copy = copies_[static_cast<std::size_t>(&each - log_.files().data())];
        copy_named = false;
    };
    const auto tell_skip = [problems](const purchase_log::skipped_line& each) {
        if (problems != nullptr) {
            problems->skipped(each.line_number, each.reason, each.look);
        }
    };
    const auto take_purchase = [&](std::size_t index) {
        const held_purchase& held = log_.held(index);
        const std::uint64_t line = held.line_number;
        // The log and the totals number spellings separately. held.spelling indexes the log's,
        // `spelling` the totals'; the two must not be exchanged.
        const std::uint32_t spelling = series_.spelling_in_totals[held.spelling];
        const std::size_t car = totals.car_of(spelling);
        if (problems != nullptr && !spelling_seen[held.spelling]) {
            // A car type is looked at once, when it first appears.
            spelling_seen[held.spelling] = true;
            if ((words_ == nullptr || words_->assumed()) && !named_a_car_type_not_utf8 &&
                !is_utf8(log_.spelling(held.spelling))) {
                named_a_car_type_not_utf8 = true;
                problems->car_type_not_utf8(line, totals.spelling(spelling));
            }
        }
        // What holds for a whole car type is told once, at the first of its purchases the walk
        // meets.
        if (problems != nullptr && !car_seen[car]) {
            car_seen[car] = true;
            const car_series& series = series_.cars[car];
            too_wide_spread spread;
            if (series.how == judging::all_but_figures) {
                spread.figures = series.spread;
            }
            // Prices are named as too spread only where costs are known and the car type is judged
            // by slips or all_but_figures; under the other kinds of judging, prices left unjudged
            // are not put down to their spread. Both spreads go into one message.
            if (!series.judges_prices && series.costs_known &&
                (series.how == judging::slips || series.how == judging::all_but_figures)) {
                spread.prices = series.price_spread;
            }
            if (spread.figures || spread.prices) {
                problems->taken_as_recorded(line, totals.cars()[car].car_type, spread);
            }
            if (series.never_marked_full) {
                problems->never_marked_full(line, totals.cars()[car].car_type);
            }
            if (series.thousands_point) {
                problems->thousands_point(line, totals.cars()[car].car_type, series.first_reading);
            }
        }
        if (problems != nullptr && line == log_.first_converted().line_number && words_ != nullptr &&
            words_->assumed()) {
            problems->read_in_assumed_code_page(line, log_.first_converted().word, words_->code_page());
        }
        // An export's dates are always read: one that is no day is named,
        // as it stood for a row skipped before.
        const bool export_file = file->kind != export_kind::record_file;
        const date_reading date = reads_dates || export_file ? read_date(held.date, file->dates) : date_reading();
        purchase_figures figures;
        figures.car_index = car;
        stored_purchase purchase;
        const std::vector<std::pair<std::uint32_t, std::uint64_t>>& typed_twice = series_.cars[car].typed_twice;
        // A purchase typed twice does not go to the judge. decide takes no index and simply gives
        // the next of its series, so a call here would shift the figures of every later purchase
        // of the car type by one.
        if (next_typed_twice[car] < typed_twice.size() && typed_twice[next_typed_twice[car]].first == index) {
            figures.note = purchase_note::recorded_twice;
            figures.in_prices = false;
            // The line of the purchase this one repeats; the message about a copied file passes it
            // on too.
            figures.start_line = typed_twice[next_typed_twice[car]++].second;
            purchase = held.purchase({}, {});
        } else {
            // Copied out of the judge, whose slot is used again for later purchases; the date and
            // car type set below then change only this copy.
            purchase = judges[car].decide(figures).purchase;
        }
        if (series_.cars[car].thousands_point) {
            // Readings a thousand times too small make no figure to show.
            figures.in_consumption = false;
            figures.litres_per_100km.reset();
        }
        purchase.date = shows_dates_ ? held.date : std::string_view();
        purchase.car_type = totals.spelling(spelling);
        if (first_walk) {
            totals.add(purchase, figures, spelling);
            // In a copied file the first purchase speaks for all, and none of them is added to
            // in_question.
            if (in_a_copy) {
                if (problems != nullptr && !copy_named) {
                    copy_named = true;
                    problems->file_copied(line, file->end - file->first, figures.start_line);
                }
            } else if (in_question(figures)) {
                // Counted whatever the date, so a range narrows the slips described but not this
                // total.
                ++totals.cars()[car].in_question;
                if (problems != nullptr && !within_range(date)) {
                    ++slips_outside_range;
                } else if (problems != nullptr) {
                    problems->slip(line, purchase, figures);
                }
            }
        }
        if (problems != nullptr && export_file && date.problem == date_problem::unknown_form) {
            // Keeps the lowest line whatever order the rows come in, with the date typed on that
            // line.
            if (unread.rows == 0 || line < unread.first_line) {
                unread.first_line = line;
                unread.first_date = held.date;
            }
            ++unread.rows;
        } else if (problems != nullptr && (selection_.reads_dates || export_file) &&
                   date.problem != date_problem::none) {
            // A file typed month first fails day first on most of its days.
            const bool reads_month_first = file->dates == date_order::day_first &&
                                           read_date(held.date, date_order::month_first).problem == date_problem::none;
            problems->unread_date(line, held.date, date.problem, reads_month_first);
        }
        select(counted, line, purchase, figures, date);
    };
    log_.for_each_line(take_file, take_purchase, tell_skip);
    // No further file comes to set off the message for the last one. `file` is still null where
    // the log had no file at all.
    if (file != nullptr) {
        name_unread_forms();
    }
    if (first_walk) {
        finish(problems);
        if (problems != nullptr && slips_outside_range > 0) {
            problems->slips_outside_range(slips_outside_range);
        }
    }
}

// Completes the totals with what the series found, then reports what can be told only once every
// purchase is counted: strays and spellings that differ in capitals.
void report_pass::finish(problem_sink* problems)
{
    car_totals& totals = series_.totals;
    for (std::size_t index = 0; index < totals.cars().size(); ++index) {
        // False for all_but_figures alone; car types judged as few, readings_only or nothing also
        // get true here.
        totals.cars()[index].figures_judged = series_.cars[index].how != judging::all_but_figures;
        totals.cars()[index].spread = series_.cars[index].spread;
        totals.cars()[index].prices_judged = series_.cars[index].judges_prices;
        totals.cars()[index].never_marked_full = series_.cars[index].never_marked_full;
    }
    totals.finish();
    if (problems == nullptr) {
        return;
    }
    for (const car_type_stray& stray : series_.strays) {
        const held_purchase& first = log_.held(stray.first);
        const held_purchase& before = log_.held(stray.before);
        const held_purchase& after = log_.held(stray.after);
        problems->typed_another_way(
            first.line_number,
            {totals.spelling(series_.spelling_in_totals[first.spelling]), stray.purchases,
             totals.cars()[stray.counted_with].car_type, before.value(0), before.line_number, after.value(0),
             after.line_number, !selection_.as_recorded});
    }
    // Leaves before the extra pass over the log, which only these pairs need.
    if (totals.capitals_pairs().empty()) {
        return;
    }
    // The first line of each spelling, where it is named.
    std::vector<std::uint64_t> first_lines(totals.spellings(), 0);
    std::vector<bool> seen(totals.spellings(), false);
    for_each_shown(log_, [&](std::size_t index) {
        const held_purchase& held = log_.held(index);
        const std::uint32_t spelling = series_.spelling_in_totals[held.spelling];
        if (!seen[spelling]) {
            seen[spelling] = true;
            first_lines[spelling] = held.line_number;
        }
    });
    // The pair is a copy, so the swap leaves the totals' own pairs alone. With 3 purchases for
    // `one` and 12 for `other` they change places and the spelling with 3 is named; on a tie they
    // stay.
    for (auto [one, other] : totals.capitals_pairs()) {
        // Named at the rarer one's first line, the one to mend.
        if (totals.purchases_spelled(other) > totals.purchases_spelled(one)) {
            std::swap(one, other);
        }
        problems->other_capitals(first_lines[other],
                                 {totals.spelling(other), totals.purchases_spelled(other), totals.spelling(one),
                                  totals.purchases_spelled(one), !selection_.as_recorded,
                                  totals.cars()[totals.car_of(one)].car_type});
    }
}

// Decides whether a slip is described or only counted as outside the range. With no range, or no
// dates asked for, every slip is described.
bool report_pass::within_range(const date_reading& date) const
{
    // A date not read lies in no range; it is named for itself.
    return !selection_.reads_dates || !selection_.has_range() ||
           (date.problem == date_problem::none && selection_.selects(date.date));
}

// Calls the action at most once for a purchase. Where dates are not asked for, nothing is held
// back, and a date read in passing goes along only if it could be read.
void report_pass::select(const purchase_action& action, std::uint64_t line_number, const stored_purchase& purchase,
                         const purchase_figures& figures, const date_reading& date) const
{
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
    if (selection_.selects(date.date)) {
        action(line_number, purchase, figures, date.date);
    }
}
