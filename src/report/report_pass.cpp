/*
 * Runs each purchase through the running car totals, then hands it with the resulting figures to
 * the caller's action; a skipped line reaches neither, only the diagnostics stream. Without a
 * stream the pass does the same work in silence.
 */
#include "report_pass.hpp"

#include "number_text_form.hpp"

#include <ostream>
#include <utility>

report_pass::report_pass(std::string file_name, std::ostream* diagnostics, purchase_action action)
    : file_name_(std::move(file_name)), diagnostics_(diagnostics), action_(std::move(action))
{
}

void report_pass::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    // Comes first: the warning and the action both use these figures, and `add` sets the purchase
    // against the ones before it.
    const purchase_figures figures = totals_.add(line_number, purchase);
    if (diagnostics_ != nullptr && figures.reading_not_above_previous) {
        *diagnostics_ << file_name_ << ':' << line_number << ": the odometer reading "
                      << format_number(purchase.odometer) << " is not above the car type's previous one, "
                      << format_number(figures.previous_odometer) << " on line " << figures.previous_line
                      << "; this purchase has no consumption figure\n";
    }
    action_(line_number, purchase, figures);
}

void report_pass::skipped(std::uint64_t line_number, const std::string& reason)
{
    if (diagnostics_ != nullptr) {
        *diagnostics_ << file_name_ << ':' << line_number << ": skipped: " << reason << '\n';
    }
}
