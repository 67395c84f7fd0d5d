/*
 * Turns made-up fills into record text and runs it through a report pass, keeping the figures of
 * each line walked and a note for those in question.
 */
#include "slip_logs.hpp"

#include "held_log.hpp"
#include "reading/purchase_reading.hpp"
#include "writing/problem_text.hpp"

#include <cstdio>
#include <optional>

// Twelve steady fills from 10000 km, then the changes of a case.
std::vector<fill> steady(int count, double from)
{
    std::vector<fill> fills;
    fills.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        fills.push_back({from + 500 * index, 35, 52.5});
    }
    return fills;
}

std::string record_text(const std::vector<fill>& fills)
{
    std::string text;
    for (const fill& each : fills) {
        char numbers[96];
        // Ten significant digits write 120000 in full, where plain %g would give 1e+06 for
        // 1000000; three such numbers fit the buffer.
        std::snprintf(numbers, sizeof numbers, "\t%.10g\t%.10g\t%.10g\n", each.odometer, each.litres, each.cost);
        text += "01/01/26\t" + each.car_type + numbers;
    }
    return text;
}

// Members are built in the header's order, not this list's: problem_text must come before
// problems, and log before pass.
judged_log::judged_log(const std::vector<fill>& fills, bool as_recorded)
    : problems("log", problem_text, line_problems::usually_named), log(log_of_text(record_text(fills))),
      pass(*log, purchase_selection{false, false, date_order::day_first, std::nullopt, std::nullopt, as_recorded},
           false)
{
    pass.walk(&problems, [this](std::uint64_t line, const stored_purchase& purchase,
                                const purchase_figures& figures, const std::optional<calendar_date>&) {
        lines[line] = figures;
        // The leading :: reaches the free function, which the member of the same name hides here.
        if (::in_question(figures)) {
            notes[line] = slip_note(purchase, figures, line_words{}, measure_units{});
        }
    });
    problems.finish();
}
