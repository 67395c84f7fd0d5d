#include "report_run.hpp"

#include "car_figures.hpp"
#include "purchase_reading.hpp"
#include "purchase_rows.hpp"
#include "report_options.hpp"
#include "report_pass.hpp"
#include "report_rows.hpp"
#include "svg_chart.hpp"
#include "terminal_text.hpp"
#include "text_table.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

void write_summary(std::ostream& output, const car_totals& totals, figure_style style)
{
    std::vector<std::vector<std::string>> rows;
    for (const car_summary& car : totals.cars()) {
        rows.push_back(style == figure_style::full ? summary_tsv_cells(car) : summary_table_cells(car));
    }
    if (style == figure_style::full) {
        output << summary_tsv_header << '\n';
        for (const std::vector<std::string>& row : rows) {
            write_tsv_row(output, row);
        }
        return;
    }
    text_table table(summary_columns());
    for (const std::vector<std::string>& row : rows) {
        table.measure(row);
    }
    table.write_headings(output);
    for (const std::vector<std::string>& row : rows) {
        table.write_row(output, row);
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

// Writes the chart; returns why it could not, or an empty text.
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
    const bool charting = !options->chart_path.empty();
    if (charting && same_file(options->chart_path, options->record_path)) {
        errors << "fuel_report: the chart would overwrite the record file " << file_name << ".\n";
        return 2;
    }
    std::ifstream record(options->record_path, std::ios::binary);
    std::error_code ignored;
    if (!record || std::filesystem::is_directory(options->record_path, ignored)) {
        errors << "Cannot read " << file_name << ": " << std::strerror(record ? EISDIR : errno) << ".\n";
        return 1;
    }

    const figure_style style = options->tsv ? figure_style::full : figure_style::rounded;
    std::optional<purchase_rows> rows;
    if (options->each) {
        rows.emplace(output, style, record.tellg() != -1);
    }
    std::vector<chart_series> chart;
    try {
        report_pass pass(file_name, &errors, [&](std::uint64_t line_number, const stored_purchase& purchase,
                                                 const purchase_figures& figures) {
            if (charting) {
                add_chart_point(chart, figures);
            }
            if (rows) {
                rows->take(line_number, purchase, figures);
            }
        });
        const std::uint64_t bytes_read = read_purchases(record, std::numeric_limits<std::uint64_t>::max(), pass);
        if (rows) {
            rows->finish(record, bytes_read, file_name);
        } else {
            write_summary(output, pass.totals(), style);
        }
        if (charting) {
            const std::string chart_problem = write_chart(options->chart_path, std::move(chart), pass.totals());
            if (!chart_problem.empty()) {
                errors << chart_problem << '\n';
                return 1;
            }
        }
    } catch (const std::ios_base::failure&) {
        // Some standard libraries report a read error of the file this way.
        errors << "Cannot read " << file_name << ": " << std::strerror(errno) << ".\n";
        return 1;
    }
    if (!output.flush()) {
        errors << "Cannot write the report to standard output.\n";
        return 1;
    }
    return 0;
}
