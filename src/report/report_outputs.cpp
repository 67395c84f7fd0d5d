#include "report_outputs.hpp"

#include "terminal_text.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

namespace {

bool has_range(const report_options& options)
{
    return options.from || options.to;
}

void write_rows(std::ostream& output, text_table table, const std::vector<std::vector<std::string>>& rows,
                figure_style style, const std::string& tsv_header)
{
    if (style == figure_style::full) {
        output << tsv_header << '\n';
        for (const std::vector<std::string>& row : rows) {
            write_tsv_row(output, row);
        }
        return;
    }
    for (const std::vector<std::string>& row : rows) {
        table.measure(row);
    }
    table.write_headings(output);
    for (const std::vector<std::string>& row : rows) {
        table.write_row(output, row);
    }
}

}  // namespace

report_outputs::report_outputs(const report_options& options, std::ostream& output, bool rereadable)
    : options_(options), output_(output), style_(options.tsv ? figure_style::full : figure_style::rounded)
{
    if (options.each) {
        rows_.emplace(output, style_, options.economy, rereadable);
    }
    if (options.by) {
        periods_.emplace(*options.by);
    }
    if (!options.chart_path.empty()) {
        chart_.emplace();
    }
}

void report_outputs::take(std::uint64_t line_number, const stored_purchase& purchase,
                          const purchase_figures& figures, const std::optional<calendar_date>& date)
{
    if (rows_) {
        rows_->take(line_number, purchase, figures);
    }
    if (periods_ && date) {
        periods_->add(*date, purchase, figures);
    }
    if (has_range(options_)) {
        if (range_sums_.size() <= figures.car_index) {
            range_sums_.resize(figures.car_index + 1);
        }
        range_sums_[figures.car_index].add(purchase, figures);
    }
    if (chart_) {
        chart_->add(purchase, figures);
    }
}

void report_outputs::write(std::istream& record, std::uint64_t bytes_read, const car_totals& totals)
{
    if (rows_) {
        rows_->finish(record, bytes_read, options_.selection());
    } else if (periods_) {
        write_periods(totals);
    } else {
        write_summary(totals);
    }
}

void report_outputs::write_summary(const car_totals& totals)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t index = 0; index < totals.cars().size(); ++index) {
        const car_summary& car = totals.cars()[index];
        if (!has_range(options_)) {
            const figure_row row = whole_file_row(car, options_.economy);
            rows.push_back(style_ == figure_style::full ? summary_tsv_cells(row) : summary_table_cells(row));
        } else if (index < range_sums_.size() && range_sums_[index].purchases > 0) {
            const figure_row row = period_row(car.car_type, range_sums_[index], options_.economy);
            rows.push_back(style_ == figure_style::full ? summary_tsv_cells(row) : summary_table_cells(row));
        }
    }
    write_rows(output_, text_table(summary_columns(options_.economy)), rows, style_,
               summary_tsv_header(options_.economy));
}

void report_outputs::write_periods(const car_totals& totals)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::int32_t period : periods_->periods()) {
        const std::vector<period_sums>& cars = periods_->cars(period);
        const std::string name = periods_->period_name(period);
        period_sums total;
        std::size_t car_types = 0;
        for (std::size_t index = 0; index < cars.size(); ++index) {
            if (cars[index].purchases > 0) {
                rows.push_back(period_cells(
                    name, period_row(totals.cars()[index].car_type, cars[index], options_.economy), style_));
                total.add(cars[index]);
                ++car_types;
            }
        }
        // Scripts sum for themselves; people get a total for the period.
        if (style_ == figure_style::rounded && car_types > 1) {
            rows.push_back(period_cells(name, period_row(total_name, total, options_.economy), style_));
        }
    }
    write_rows(output_, text_table(period_columns(options_.economy)), rows, style_,
               period_tsv_header(options_.economy));
}

std::string report_outputs::write_chart(const car_totals& totals)
{
    if (!chart_) {
        return {};
    }
    std::vector<std::optional<double>> averages;
    for (std::size_t index = 0; index < totals.cars().size(); ++index) {
        averages.push_back(!has_range(options_)           ? litres_per_100km(totals.cars()[index])
                           : index < range_sums_.size() ? litres_per_100km(range_sums_[index])
                                                        : std::nullopt);
    }
    std::ofstream file(options_.chart_path, std::ios::binary);
    if (file) {
        write_svg_chart(file, chart_->finish(totals, averages, options_.economy), options_.economy,
                        svg_placement::document);
        file.close();
    }
    return file ? std::string()
                : "Cannot write " + escape_for_terminal(options_.chart_path) + ": " + std::strerror(errno) + ".";
}
