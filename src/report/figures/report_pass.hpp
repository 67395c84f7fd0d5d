#pragma once

#include "calendar_date.hpp"
#include "car_figures.hpp"
#include "code_page_words.hpp"
#include "line_problems.hpp"
#include "purchase_judging.hpp"
#include "purchase_reading.hpp"
#include "purchase_selection.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A purchase the outputs count, with its figures and, when dates are read,
// its date (none when it could not be read, which only happens without a
// range).
using purchase_action = std::function<void(std::uint64_t line_number, const stored_purchase&,
                                           const purchase_figures&, const std::optional<calendar_date>&)>;

// One pass over the record file: the car types' totals over every purchase,
// and `action` for every purchase selected, in file order, once the
// purchases after it have decided its figures. Only a pass given `problems`
// names the lines it skips, the purchases in question and the dates it
// cannot read, so a second pass over the same file repeats nothing.
class report_pass final : public purchase_visitor {
public:
    // With `words`, the car types and dates that are not UTF-8 are read in
    // its code page; without, the first such car type is named, with the
    // option that reads it.
    report_pass(const purchase_selection& selection, line_problems* problems, purchase_action action,
                const code_page_words* words = nullptr);

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override;
    void skipped(std::uint64_t line_number, const std::string& reason) override;
    // Hands on the purchases still held; call it once every line is read.
    void finish();

    const car_totals& totals() const { return totals_; }
    std::uint64_t purchases() const { return purchases_; }
    std::uint64_t skipped_lines() const { return skipped_lines_; }

private:
    void hold(std::uint64_t line_number, const stored_purchase& purchase);
    void link_other_capitals(std::size_t car_index);
    void hand_on(held_purchase& held);
    void name_a_car_type_not_utf8(std::uint64_t line_number, std::string_view car_type);
    void name_an_unread_date(std::uint64_t line_number, const held_purchase& held);
    void name_other_capitals();

    purchase_selection selection_;
    line_problems* problems_;
    purchase_action action_;
    const code_page_words* words_;
    purchase_judging judging_;
    bool named_a_car_type_not_utf8_ = false;
    std::string car_type_text_;
    std::string date_text_;
    car_totals totals_;
    // Car types that differ only in capitals: the first line of each car
    // type, the car types by their small letters, and the pairs.
    std::vector<std::uint64_t> first_lines_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_small_letters_;
    std::vector<std::pair<std::size_t, std::size_t>> other_capitals_;
    std::uint64_t purchases_ = 0;
    std::uint64_t skipped_lines_ = 0;
};
