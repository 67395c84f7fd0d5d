#pragma once

#include "figures/car_figures.hpp"
#include "figures/car_series.hpp"
#include "figures/problem_sink.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/purchase_log.hpp"
#include "reading/purchase_selection.hpp"

#include <cstdint>
#include <functional>
#include <optional>

// A purchase the outputs count, with its figures and, when dates are read,
// its date (none when it could not be read, which only happens without a
// range).
using purchase_action = std::function<void(std::uint64_t line_number, const stored_purchase&,
                                           const purchase_figures&, const std::optional<calendar_date>&)>;

// The figures of a log held whole: each car type's series judged, each
// purchase with the purchases on both sides of it in its series, and handed
// on in the log's order.
class report_pass {
public:
    // With `words`, the log's words were read in a code page: no car type
    // is named for not being UTF-8. A purchase handed on carries its date
    // as typed where `shows_dates` (else an empty one).
    report_pass(const purchase_log& log, const purchase_selection& selection, bool several_files,
                const code_page_words* words = nullptr, bool shows_dates = true);

    // Walks every purchase in the log's order, telling `counted` each one
    // selected, with its figures. The first walk also adds up the car
    // types' totals and tells `problems`, if given, in the log's order,
    // what is wrong with its lines (the lines the log skipped among them);
    // a later walk hands the same purchases on again, and only that.
    void walk(problem_sink* problems, const purchase_action& counted);

    // The car types' totals, once walked.
    const car_totals& totals() const { return series_.totals; }
    std::uint64_t purchases() const { return log_.size(); }
    std::uint64_t skipped_lines() const { return log_.skipped_lines(); }

private:
    bool within_range(const date_reading& date) const;
    void select(const purchase_action& action, std::uint64_t line_number, const stored_purchase& purchase,
                const purchase_figures& figures, const date_reading& date) const;
    void finish(problem_sink* problems);

    const purchase_log& log_;
    purchase_selection selection_;
    const code_page_words* words_;
    bool shows_dates_;
    log_series series_;
    bool walked_ = false;
    // Of each file, whether every purchase of it is one of another file
    // again (a copy of a log read beside it): named once, not line by line.
    std::vector<bool> copies_;
};
