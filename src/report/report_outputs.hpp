#pragma once

#include "figures/consumption_changes.hpp"
#include "figures/period_totals.hpp"
#include "figures/report_pass.hpp"
#include "page/page_builder.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/purchase_log.hpp"
#include "report_options.hpp"
#include "writing/chart_lines.hpp"
#include "writing/line_problems.hpp"
#include "writing/purchase_rows.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// What the report writes, gathered from the purchases a pass counts: the
// summary per car type, a row per purchase, or rows per period; and the
// chart.
class report_outputs {
public:
    // The purchases of `log`, whose places name their lines.
    report_outputs(const report_options& options, std::ostream& output, const purchase_log& log);

    // A purchase counted, in the log's order.
    void take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures,
              const std::optional<calendar_date>& date);
    // Writes the table or the values, once `pass` has walked the log (and
    // walks it again where the rows of --each are measured first).
    void write(report_pass& pass);
    // Writes the chart and the page, when asked for; returns why one could
    // not be written, or an empty text.
    std::string write_files(const car_totals& totals, const line_problems& problems);
    // What the page shows, once the pass is done.
    page_content page(const car_totals& totals, const line_problems& problems);

private:
    // The units of distance and fuel every output is in.
    measure_units units() const { return options_.units.value_or(measure_units{}); }
    void write_summary(const car_totals& totals);
    void write_periods(const car_totals& totals);
    void write_changes(const car_totals& totals);
    // The lasting changes found, worked out once; none where not gathered.
    // What each car type's figures show of changes and seasons; nothing of
    // a car type taken as recorded, whose figures let none stand out.
    const std::vector<car_changes>& changes_found(const car_totals& totals);
    // A row for each car index: over the whole file, or over the range (a
    // car type without purchases in it has none).
    std::vector<figure_row> summary_rows(const car_totals& totals) const;
    std::optional<figure_row> summary_total(const car_totals& totals) const;
    const std::vector<chart_series>& economy_lines(const car_totals& totals);
    std::string write_chart(const car_totals& totals);
    std::string write_page(const car_totals& totals, const line_problems& problems);

    const report_options& options_;
    const purchase_selection selection_;
    std::ostream& output_;
    figure_style style_;
    std::optional<purchase_rows> rows_;
    std::optional<period_totals> periods_;
    std::optional<consumption_changes> changes_;
    std::optional<std::vector<car_changes>> found_;
    // With a range of dates, the summary's sums by car index.
    std::vector<period_sums> range_sums_;
    std::optional<chart_lines> chart_;
    std::optional<std::vector<chart_series>> lines_;
    std::optional<page_builder> page_;
};
