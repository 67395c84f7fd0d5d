/*
 * Gathers what a walk over the log hands on, purchase by purchase, and turns it into the report's
 * table or values, its chart and its page. The constructor creates a collector for each output the
 * options ask for, and an empty optional means that output gathers nothing. take() feeds the
 * collectors during the walk, write() then prints one form of output, and write_files() puts the
 * chart and page in their files. The changes and the chart's lines are worked out on first use and
 * kept, so asking for them before the walk is over would fix them too early.
 */
#include "report_outputs.hpp"

#include "console/terminal_text.hpp"
#include "page/html_page.hpp"
#include "writing/change_text.hpp"
#include "writing/file_replacement.hpp"

#include <algorithm>
#include <ostream>

namespace {

// The table is taken by value because measuring alters it; the caller's stays as it was.
void write_rows(std::ostream& output, text_table table, const std::vector<std::vector<std::string>>& rows,
                figure_style style, const std::string& tsv_header)
{
    // Tab-separated values need no column widths, so the table is left unmeasured and unused here.
    if (style == figure_style::full) {
        output << tsv_header << '\n';
        for (const std::vector<std::string>& row : rows) {
            write_tsv_row(output, row);
        }
        return;
    }
    // Every row is measured before the headings go out, since a long cell in the last row also
    // widens the column above it.
    for (const std::vector<std::string>& row : rows) {
        table.measure(row);
    }
    table.write_headings(output);
    for (const std::vector<std::string>& row : rows) {
        table.write_row(output, row);
    }
}

}  // namespace

// Options and output are held by reference, so both must outlive this object. The selection is a
// copy, fixed here, and decides later whether sums are kept by range.
report_outputs::report_outputs(const report_options& options, std::ostream& output, const purchase_log& log)
    : options_(options), selection_(options.selection()), output_(output),
      style_(options.tsv ? figure_style::full : figure_style::rounded)
{
    const bool several_files = options.record_paths.size() > 1;
    if (options.each) {
        rows_.emplace(output, style_, options.economy, units(), log.places(), several_files);
    }
    if (options.by) {
        periods_.emplace(*options.by);
    }
    // The chart and page draw on the changes as well, so they are gathered for these even with
    // --each, whose own output shows none.
    if (options.changes || options.summary_has_changes() || !options.chart_path.empty() ||
        !options.page_path.empty()) {
        changes_.emplace();
    }
    // A page needs the chart's lines even where no chart file is asked for. page() and
    // economy_lines() rely on this and use chart_ without testing it.
    if (!options.chart_path.empty() || !options.page_path.empty()) {
        chart_.emplace(several_files ? &log.places() : nullptr, units());
    }
    if (!options.page_path.empty()) {
        page_.emplace();
    }
}

void report_outputs::take(std::uint64_t line_number, const stored_purchase& purchase,
                          const purchase_figures& figures, const std::optional<calendar_date>& date)
{
    // A purchase without a date belongs to no period and is left out here; the chart and page are
    // still handed it, with its empty date.
    if (periods_ && date) {
        periods_->add(*date, purchase, figures);
    }
    if (changes_ && date) {
        changes_->add(*date, figures);
    }
    if (selection_.has_range()) {
        // Grows to the highest car index met so far: a first purchase of car 3 makes four entries,
        // with 0 to 2 left as empty sums. Cars after the last one met have no entry, which
        // summary_rows() allows for.
        if (range_sums_.size() <= figures.car_index) {
            range_sums_.resize(figures.car_index + 1);
        }
        range_sums_[figures.car_index].add(purchase, figures);
    }
    if (chart_) {
        chart_->add(line_number, purchase, figures, date);
    }
    if (page_) {
        page_->take(purchase, figures, date);
    }
    if (rows_) {
        rows_->take(line_number, purchase, figures);
    }
}

// One form is chosen, in this order: rows per purchase, periods, changes, summary. With both
// --each and --by, the rows win.
void report_outputs::write(report_pass& pass)
{
    const car_totals& totals = pass.totals();
    if (rows_) {
        if (rows_->measured()) {
            // The second walk feeds the rows alone and not take(), or the sums and the chart would
            // count each purchase twice. It is given no problems to report to, as the first walk
            // had them.
            pass.walk(nullptr, [this](std::uint64_t line_number, const stored_purchase& purchase,
                                      const purchase_figures& figures, const std::optional<calendar_date>&) {
                rows_->take(line_number, purchase, figures);
            });
        }
    } else if (periods_) {
        write_periods(totals);
    } else if (options_.changes) {
        write_changes(totals);
    } else {
        write_summary(totals);
        if (options_.summary_has_changes()) {
            write_changes(totals);
        }
    }
}

// The row at each position is that of the car with the same index, so cars without purchases in
// the range keep their place. With three cars and sums for two, car 2 gets a row of empty sums.
std::vector<figure_row> report_outputs::summary_rows(const car_totals& totals) const
{
    std::vector<figure_row> rows;
    for (std::size_t index = 0; index < totals.cars().size(); ++index) {
        const car_summary& car = totals.cars()[index];
        rows.push_back(!selection_.has_range() ? whole_file_row(car, options_.economy)
                                            : period_row(car.car_type,
                                                         index < range_sums_.size() ? range_sums_[index] : period_sums(),
                                                         options_.economy));
    }
    return rows;
}

std::optional<figure_row> report_outputs::summary_total(const car_totals& totals) const
{
    // A total that would repeat a lone car's row is left out. With a range, the car types are
    // counted from the range's sums and not from the whole log.
    if (!selection_.has_range()) {
        return totals.cars().size() > 1 ? std::optional(whole_file_total(totals, total_name, options_.economy))
                                        : std::nullopt;
    }
    const combined_sums all = combine(range_sums_);
    return all.car_types > 1 ? std::optional(period_row(total_name, all.sums, options_.economy)) : std::nullopt;
}

void report_outputs::write_summary(const car_totals& totals)
{
    std::vector<std::vector<std::string>> rows;
    for (const figure_row& row : summary_rows(totals)) {
        // Cars with nothing in the range are dropped from the printed table here, while the chart
        // and page get the rows unfiltered.
        if (row.purchases > 0) {
            rows.push_back(style_ == figure_style::full ? summary_tsv_cells(row, units()) : summary_table_cells(row, units()));
        }
    }
    write_rows(output_, text_table(summary_columns(options_.economy, units())), rows, style_,
               summary_tsv_header(options_.economy, units()));
}

void report_outputs::write_periods(const car_totals& totals)
{
    const std::vector<period_figure_row> periods =
        period_figure_rows(*periods_, totals, total_name, options_.economy);
    if (style_ == figure_style::full) {
        // Scripts sum for themselves: no total rows.
        std::vector<std::vector<std::string>> rows;
        for (const period_figure_row& each : periods) {
            if (!each.total) {
                rows.push_back(period_cells(each.period, each.row, style_, units()));
            }
        }
        write_rows(output_, text_table(period_columns(options_.economy, units())), rows, style_,
                   period_tsv_header(options_.economy, units()));
        return;
    }
    // People get each period on a line of its own, with a total for it.
    text_table table(period_table_columns(options_.economy, units()));
    for (const period_figure_row& each : periods) {
        table.measure(period_table_cells(each.row, units()));
    }
    table.write_headings(output_);
    for (std::size_t index = 0; index < periods.size(); ++index) {
        // The period is printed when it differs from the row before, so rows of one period must
        // stand together: A, A, B gives two period lines, but A, B, A would give three.
        if (index == 0 || periods[index].period != periods[index - 1].period) {
            output_ << periods[index].period << '\n';
        }
        table.write_row(output_, period_table_cells(periods[index].row, units()));
    }
}

void report_outputs::write_changes(const car_totals& totals)
{
    std::vector<std::string> car_types;
    for (const car_summary& car : totals.cars()) {
        car_types.push_back(car.car_type);
    }
    const std::vector<car_changes>& found = changes_found(totals);
    // Reached as an addition to the summary, where silence is right if nothing was found.
    if (!options_.changes) {
        // Below the summary's table, only when there is anything to say.
        if (std::any_of(found.begin(), found.end(),
                        [](const car_changes& car) { return !car.changes.empty() || car.season; })) {
            output_ << '\n';
            write_change_lines(output_, found, car_types, options_.economy);
        }
        return;
    }
    if (style_ == figure_style::full) {
        write_change_values(output_, found, car_types, options_.economy);
    } else {
        write_change_lines(output_, found, car_types, options_.economy);
        // Asked for, the changes say why they say nothing of a car type.
        for (std::size_t car = 0; car < totals.cars().size(); ++car) {
            // Found by car index and not by position, since a car may have no entry at all; it
            // then counts as having 0 months of figures.
            const auto of_car = std::find_if(found.begin(), found.end(),
                                             [car](const car_changes& each) { return each.car_index == car; });
            const bool judged = totals.cars()[car].figures_judged;
            if (judged && of_car != found.end() && (!of_car->changes.empty() || of_car->season)) {
                continue;
            }
            output_ << escape_for_terminal(car_types[car]) << ": "
                    << silent_changes_words(judged, of_car == found.end() ? 0 : of_car->months_of_figures) << '\n';
        }
    }
}

const std::vector<car_changes>& report_outputs::changes_found(const car_totals& totals)
{
    // Worked out once and kept, so later calls disregard their totals. Without a collector an
    // empty list is kept instead.
    if (!found_) {
        found_ = changes_ ? changes_->find() : std::vector<car_changes>();
        for (car_changes& car : *found_) {
            // The entry itself stays, emptied of its findings, so its months of figures can still
            // be told.
            if (car.car_index < totals.cars().size() && !totals.cars()[car.car_index].figures_judged) {
                car.changes.clear();
                car.season.reset();
            }
        }
    }
    return *found_;
}

// Callable only where a chart or page was asked for. Both draw the same kept lines, so the
// collector is finished once.
const std::vector<chart_series>& report_outputs::economy_lines(const car_totals& totals)
{
    if (!lines_) {
        lines_ = chart_->finish(summary_rows(totals), options_.economy, changes_found(totals));
    }
    return *lines_;
}

// A chart that fails ends the matter: its problem is returned and the page is not attempted.
std::string report_outputs::write_files(const car_totals& totals, const line_problems& problems)
{
    const std::string chart_problem = write_chart(totals);
    return chart_problem.empty() ? write_page(totals, problems) : chart_problem;
}

std::string report_outputs::write_chart(const car_totals& totals)
{
    if (options_.chart_path.empty()) {
        return {};
    }
    return replace_file(options_.chart_path, "chart", [&](std::ostream& file) {
        write_svg_chart(file, economy_lines(totals), options_.economy, svg_placement::document, false,
                        chart_->undated());
    });
}

std::string report_outputs::write_page(const car_totals& totals, const line_problems& problems)
{
    if (!page_) {
        return {};
    }
    const page_content content = page(totals, problems);
    return replace_file(options_.page_path, "page", [&](std::ostream& file) { write_html_page(file, content); });
}

// Needs a page path among the options, as page_ is used untested. The problems are copied as they
// stand, so they must be complete before this call.
page_content report_outputs::page(const car_totals& totals, const line_problems& problems)
{
    page_content content =
        page_->finish(totals, summary_rows(totals), summary_total(totals), options_.economy, units(), changes_found(totals));
    content.record_names = options_.record_paths;
    content.from = options_.from;
    content.to = options_.to;
    content.economy_lines = economy_lines(totals);
    content.undated_figures = chart_->undated();
    content.problems = problems.first_and_counted();
    content.problem_lines = problems.lines();
    return content;
}
