#include "report_run.hpp"

#include "car_figures.hpp"
#include "number_text_form.hpp"
#include "purchase_reading.hpp"
#include "report_options.hpp"
#include "report_rows.hpp"
#include "svg_chart.hpp"
#include "terminal_text.hpp"
#include "text_table.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>

namespace {

using purchase_action = std::function<void(std::uint64_t, const stored_purchase&, const purchase_figures&)>;

// One pass over the record file: the cars' totals, and `action` for every
// purchase. Only the pass given `diagnostics` names the lines it skips, so
// a second pass repeats nothing.
class report_pass final : public purchase_visitor {
public:
    report_pass(std::string file_name, std::ostream* diagnostics, purchase_action action)
        : file_name_(std::move(file_name)), diagnostics_(diagnostics), action_(std::move(action))
    {
    }

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        const purchase_figures figures = totals_.add(line_number, purchase);
        if (diagnostics_ != nullptr && figures.reading_not_above_previous) {
            *diagnostics_ << file_name_ << ':' << line_number << ": the odometer reading "
                          << format_number(purchase.odometer) << " is not above the car type's previous one, "
                          << format_number(figures.previous_odometer) << " on line " << figures.previous_line
                          << "; this purchase has no consumption figure\n";
        }
        action_(line_number, purchase, figures);
    }

    void skipped(std::uint64_t line_number, const std::string& reason) override
    {
        if (diagnostics_ != nullptr) {
            *diagnostics_ << file_name_ << ':' << line_number << ": skipped: " << reason << '\n';
        }
    }

    const car_totals& totals() const { return totals_; }

private:
    std::string file_name_;
    std::ostream* diagnostics_;
    purchase_action action_;
    car_totals totals_;
};

void write_summary(std::ostream& output, const car_totals& totals, const report_options& options)
{
    if (options.tsv) {
        output << summary_tsv_header << '\n';
        for (const car_summary& car : totals.cars()) {
            write_tsv_row(output, summary_cells(car, figure_style::full));
        }
        return;
    }
    text_table table(summary_columns());
    for (const car_summary& car : totals.cars()) {
        table.measure(summary_cells(car, figure_style::rounded));
    }
    table.write_headings(output);
    for (const car_summary& car : totals.cars()) {
        table.write_row(output, summary_cells(car, figure_style::rounded));
    }
}

void add_chart_point(std::vector<chart_series>& chart, const purchase_figures& figures)
{
    if (chart.size() <= figures.car_index) {
        chart.resize(figures.car_index + 1);
    }
    ++chart[figures.car_index].purchases;
    if (figures.litres_per_100km) {
        chart[figures.car_index].points.push_back({figures.distance_since_first_km, *figures.litres_per_100km});
    }
}

// Writes the chart; returns why it could not be, or an empty text.
std::string write_chart(const std::string& path, std::vector<chart_series> chart, const car_totals& totals)
{
    for (std::size_t index = 0; index < chart.size(); ++index) {
        chart[index].car_type = totals.cars()[index].car_type;
        chart[index].average_litres_per_100km = litres_per_100km(totals.cars()[index]);
    }
    std::ofstream file(path, std::ios::binary);
    if (file) {
        write_svg_chart(file, std::move(chart));
        file.close();
    }
    return file ? std::string() : "Cannot write " + escape_for_terminal(path) + ": " + std::strerror(errno) + ".";
}

bool same_file(const std::string& one, const std::string& other)
{
    std::error_code ignored;
    return std::filesystem::equivalent(one, other, ignored);
}

}  // namespace

int run_report(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& errors)
{
    std::string problem;
    const std::optional<report_options> options = parse_report_options(arguments, problem);
    if (!options) {
        errors << "fuel_report: " << escape_for_terminal(problem) << ".\n" << report_usage;
        return 2;
    }
    if (options->help) {
        output << report_usage << '\n' << report_help;
        return 0;
    }
    const std::string file_name = escape_for_terminal(options->record_path);
    if (!options->chart_path.empty() && same_file(options->chart_path, options->record_path)) {
        errors << "fuel_report: the chart would overwrite the record file " << file_name << ".\n";
        return 2;
    }
    std::error_code ignored;
    std::ifstream record(options->record_path, std::ios::binary);
    if (!record || std::filesystem::is_directory(options->record_path, ignored)) {
        errors << "Cannot read " << file_name << ": " << std::strerror(record ? EISDIR : errno) << ".\n";
        return 1;
    }
    // An aligned table of purchases needs every row's width before the
    // first row: one pass measures, a second writes. Input that cannot be
    // read twice (a pipe) gets columns as wide as their headings.
    const bool purchase_table = options->each && !options->tsv;
    const bool rereadable = purchase_table && record.tellg() != -1;
    const figure_style style = options->tsv ? figure_style::full : figure_style::rounded;
    text_table table(purchase_columns());
    std::vector<chart_series> chart;
    if (options->each) {
        if (options->tsv) {
            output << purchase_tsv_header << '\n';
        } else if (!rereadable) {
            table.write_headings(output);
        }
    }
    try {
        report_pass pass(file_name, &errors, [&](std::uint64_t line, const stored_purchase& purchase,
                                                 const purchase_figures& figures) {
            if (!options->chart_path.empty()) {
                add_chart_point(chart, figures);
            }
            if (!options->each) {
                return;
            }
            const std::vector<std::string> cells = purchase_cells(line, purchase, figures, style);
            if (options->tsv) {
                write_tsv_row(output, cells);
            } else if (rereadable) {
                table.measure(cells);
            } else {
                table.write_row(output, cells);
            }
        });
        const std::uint64_t bytes_read = read_purchases(record, std::numeric_limits<std::uint64_t>::max(), pass);
        if (rereadable) {
            // Only what the first pass saw: a line appended since has no width.
            record.clear();
            record.seekg(0);
            table.write_headings(output);
            report_pass second(file_name, nullptr, [&](std::uint64_t line, const stored_purchase& purchase,
                                                      const purchase_figures& figures) {
                table.write_row(output, purchase_cells(line, purchase, figures, style));
            });
            read_purchases(record, bytes_read, second);
        }
        if (!options->each) {
            write_summary(output, pass.totals(), *options);
        }
        if (!options->chart_path.empty()) {
            const std::string chart_problem = write_chart(options->chart_path, std::move(chart), pass.totals());
            if (!chart_problem.empty()) {
                errors << chart_problem << '\n';
                return 1;
            }
        }
    } catch (const std::ios_base::failure&) {
        errors << "Cannot read " << file_name << ": " << std::strerror(errno) << ".\n";
        return 1;
    }
    if (!output.flush()) {
        errors << "Cannot write the report to standard output.\n";
        return 1;
    }
    return 0;
}
