#pragma once

#include "calendar_date.hpp"
#include "car_figures.hpp"
#include "code_page_words.hpp"
#include "copied_purchases.hpp"
#include "problem_sink.hpp"
#include "purchase_judging.hpp"
#include "purchase_reading.hpp"
#include "purchase_selection.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A purchase the outputs count, with its figures and, when dates are read,
// its date (none when it could not be read, which only happens without a
// range).
using purchase_action = std::function<void(std::uint64_t line_number, const stored_purchase&,
                                           const purchase_figures&, const std::optional<calendar_date>&)>;

// One pass over the record file: the car types' totals over every purchase,
// and `counted` for every purchase selected, in its car type's order, as
// soon as the purchases after it have decided its figures; with `in_order`,
// every such purchase again in file order, for an output that shows each.
// Only a pass given `problems` hands on, in file order, the lines it skips,
// the purchases in question and the dates it cannot read, so a second pass
// over the same file repeats nothing.
class report_pass final : public purchase_visitor, private purchase_judging::listener {
public:
    // With `words`, the car types and dates that are not UTF-8 are read in
    // its code page; without, the first such car type is named, with the
    // option that reads it.
    report_pass(const purchase_selection& selection, problem_sink* problems, purchase_action counted,
                const code_page_words* words = nullptr, purchase_action in_order = {});

    // Reading several record files as one log: a purchase copied from an
    // earlier one into a later one is named typed twice and counted once.
    // Call it before the first line.
    void watch_copies(const record_places& places);

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override;
    void skipped(std::uint64_t line_number, const std::string& reason, bool looks_comma_separated) override;
    void file_begins(date_order dates) override { dates_ = dates; }
    // Hands on the purchases still held; call it once every line is read.
    void finish();

    const car_totals& totals() const { return totals_; }
    std::uint64_t purchases() const { return purchases_; }
    std::uint64_t skipped_lines() const { return skipped_lines_; }

private:
    // What waits to be told in file order: a problem to name, or a purchase
    // an output shows.
    enum class told { car_type_not_utf8, figures_not_judged, slip, unread_date, skipped_line, purchase };
    struct waiting_line {
        std::uint64_t sequence = 0;
        told what = told::purchase;
        std::uint64_t line_number = 0;
        stored_purchase purchase;
        purchase_figures figures;
        date_reading date;
        // The date as typed, or why a line is skipped.
        std::string text;
        // A spelling's or a car's index.
        std::size_t index = 0;
        bool flag = false;
    };

    void hold(std::uint64_t line_number, const stored_purchase& purchase);
    void decided(held_purchase& held, const purchase_figures& figures) override;
    void judged(std::size_t car_index) override;
    // Counts a purchase as `action` takes it: by the date selected.
    // Whether a purchase lies within the dates asked for, if any.
    bool within_range(const date_reading& date) const;
    void select(const purchase_action& action, std::uint64_t line_number, const stored_purchase& purchase,
                const purchase_figures& figures, const date_reading& date) const;
    waiting_line& wait(std::uint64_t sequence, told what, std::uint64_t line_number);
    // Tells what waits for lines now decided.
    void tell_passed()
    {
        if (!waiting_.empty()) {
            tell_waiting();
        }
    }
    void tell_waiting();
    void tell(waiting_line& line);

    purchase_selection selection_;
    // The order the dates of the file being read are read in.
    date_order dates_;
    problem_sink* problems_;
    purchase_action counted_;
    const code_page_words* words_;
    purchase_action in_order_;
    std::unique_ptr<copied_purchases> copies_;
    purchase_judging judging_;
    bool named_a_car_type_not_utf8_ = false;
    std::string car_type_text_;
    std::string date_text_;
    car_totals totals_;
    // The first line of each spelling of a car type, and of each car type
    // its first line and sequence.
    std::vector<std::uint64_t> first_lines_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> first_of_cars_;
    // A heap, the first in file order on top; the lines past `heaped_`
    // are still being filled in.
    std::vector<waiting_line> waiting_;
    std::size_t heaped_ = 0;
    std::uint64_t purchases_ = 0;
    std::uint64_t skipped_lines_ = 0;
    std::uint64_t slips_outside_range_ = 0;
};
