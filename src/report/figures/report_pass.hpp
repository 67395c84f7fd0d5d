#pragma once

#include "calendar_date.hpp"
#include "car_figures.hpp"
#include "code_page_words.hpp"
#include "line_problems.hpp"
#include "purchase_reading.hpp"
#include "purchase_selection.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A purchase the outputs count, with its figures and, when dates are read,
// its date (none when it could not be read, which only happens without a
// range).
using purchase_action = std::function<void(std::uint64_t line_number, const stored_purchase&,
                                           const purchase_figures&, const std::optional<calendar_date>&)>;

// One pass over the record file: the car types' totals over every purchase,
// and `action` for every purchase selected. Only a pass given `problems`
// names the lines it skips, the readings that go backwards and the dates it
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

    const car_totals& totals() const { return totals_; }
    std::uint64_t purchases() const { return purchases_; }
    std::uint64_t skipped_lines() const { return skipped_lines_; }

private:
    void count(std::uint64_t line_number, const stored_purchase& purchase);
    void name_a_car_type_not_utf8(std::uint64_t line_number, std::string_view car_type);
    std::optional<calendar_date> selected_date(std::uint64_t line_number, std::string_view word);

    purchase_selection selection_;
    line_problems* problems_;
    purchase_action action_;
    const code_page_words* words_;
    bool named_a_car_type_not_utf8_ = false;
    std::string car_type_text_;
    std::string date_text_;
    car_totals totals_;
    std::uint64_t purchases_ = 0;
    std::uint64_t skipped_lines_ = 0;
};
