// Reads any bytes as a record file, through every output of the report:
// no crash, and every line that is not blank is either one purchase with
// plausible values or one named skip, in order; the slips of the log are
// judged (no negative distance, every named line a line of the input);
// then the months of a range of dates, as values. The same bytes are read
// as each other app's export too: every purchase plausible, every skip
// named, no line past the input's.
#include "figures/car_figures.hpp"
#include "figures/report_pass.hpp"
#include "fuzz_check.hpp"
#include "page/html_page.hpp"
#include "reading/other_apps/export_reading.hpp"
#include "reading/purchase_log.hpp"
#include "reading/purchase_reading.hpp"
#include "reading/record_files.hpp"
#include "report_outputs.hpp"
#include "writing/chart_lines.hpp"
#include "writing/line_problems.hpp"
#include "writing/report_rows.hpp"
#include "writing/svg_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lines that are not blank, by number, split independently of the
// reader under test.
std::vector<std::uint64_t> lines_to_account_for(std::string_view content)
{
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    std::vector<std::uint64_t> numbers;
    std::uint64_t number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = content.substr(0, end);
        ++number;
        if (!line.empty() && line != "\r") {
            numbers.push_back(number);
        }
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return numbers;
}

// Checks each line as read and holds it in a log; then a pass judges the
// slips of the log.
class checking_visitor final : public purchase_visitor {
public:
    checking_visitor() : problems("fuzz", problem_text, UINT64_MAX), log(nullptr, UINT64_MAX, true)
    {
        log.begin_file("fuzz", export_kind::record_file, 0);
    }

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        seen.push_back(line_number);
        FUZZ_CHECK(purchase.date.find('\t') == std::string_view::npos);
        FUZZ_CHECK(purchase.car_type.find('\t') == std::string_view::npos);
        for (const double value : {purchase.odometer, purchase.fuel_quantity, purchase.total_cost}) {
            FUZZ_CHECK(std::isfinite(value) && value >= 0 && value < 1e300);
        }
        FUZZ_CHECK(purchase.fuel_quantity > 0);
        log.purchase(line_number, purchase);
    }

    void skipped(std::uint64_t line_number, const std::string& reason, bool looks_comma_separated) override
    {
        seen.push_back(line_number);
        FUZZ_CHECK(!reason.empty());
        log.skipped(line_number, reason, looks_comma_separated);
    }

    // Once every line is read: the log judged, the purchases in file
    // order, each named line a line read.
    void finish()
    {
        log.end_file({}, date_order::day_first, false);
        pass.emplace(log, purchase_selection{true, false, date_order::day_first, std::nullopt, std::nullopt, false},
                     false);
        pass->walk(&problems, [this](std::uint64_t line_number, const stored_purchase& purchase,
                                     const purchase_figures& figures, const std::optional<calendar_date>& date) {
            chart.add(line_number, purchase, figures, date);
            in_file_order(line_number, purchase, figures);
        });
        problems.finish();
        FUZZ_CHECK(std::is_sorted(purchase_lines.begin(), purchase_lines.end()));
        std::istringstream named(problem_text.str());
        std::string line;
        while (std::getline(named, line)) {
            const std::size_t colon = line.find(':', 5);
            if (line.compare(0, 5, "fuzz:") == 0 && colon != std::string::npos && colon > 5) {
                const std::uint64_t number = std::stoull(line.substr(5, colon - 5));
                FUZZ_CHECK(std::binary_search(seen.begin(), seen.end(), number));
            }
        }
    }

    std::vector<std::uint64_t> seen;
    std::vector<std::uint64_t> purchase_lines;
    std::ostringstream problem_text;
    line_problems problems;
    purchase_log log;
    std::optional<report_pass> pass;
    chart_lines chart;
    economy_unit unit = economy_unit::litres_per_100km;
    measure_units units;

private:
    void in_file_order(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures)
    {
        purchase_lines.push_back(line_number);
        // No negative distance, in any output.
        FUZZ_CHECK(!figures.distance_km || *figures.distance_km > 0);
        if (figures.litres_per_100km) {
            // Zero where a tiny amount of fuel over a long distance underflows.
            FUZZ_CHECK(*figures.litres_per_100km >= 0);
        }
        for (const figure_style style : {figure_style::rounded, figure_style::full}) {
            for (const std::string& cell : purchase_cells(line_number, purchase, figures, style, unit, units)) {
                FUZZ_CHECK(cell.find_first_of("\t\n\r\x1B") == std::string::npos);
            }
        }
    }
};

// The report's months over a range of dates, as values: each row has its
// nine fields, and only the first problem lines are named. Then the page
// of the range: nothing in it runs, every word is escaped, its size is
// bounded.
void check_months_of_a_range(const std::string& content, economy_unit unit)
{
    report_options options;
    options.economy = unit;
    options.by = period_length::month;
    options.tsv = true;
    options.from = calendar_date{2010, 3, 15};
    options.to = calendar_date{2030, 6, 30};
    options.page_path = "page.html";
    options.record_paths = {"-"};
    std::ostringstream values;
    std::ostringstream problem_text;
    std::istringstream input(content);
    record_files files(options.record_paths, input);
    files.open();
    purchase_log log(nullptr, line_problems::usually_named, false);
    FUZZ_CHECK(files.read(log, options.dates, true, options.longest_date_held()).empty());
    line_problems problems(log.places(), problem_text, line_problems::usually_named);
    report_outputs outputs(options, values, log);
    report_pass pass(log, options.selection(), false);
    pass.walk(&problems, [&outputs](std::uint64_t line_number, const stored_purchase& purchase,
                                    const purchase_figures& figures, const std::optional<calendar_date>& date) {
        FUZZ_CHECK(date && date->key() >= 20100315 && date->key() <= 20300630);
        outputs.take(line_number, purchase, figures, date);
    });
    problems.finish();
    outputs.write(pass);
    std::istringstream rows(values.str());
    std::string row;
    while (std::getline(rows, row)) {
        FUZZ_CHECK(std::count(row.begin(), row.end(), '\t') == 8);
    }
    const std::string problem_lines = problem_text.str();
    FUZZ_CHECK(static_cast<std::uint64_t>(std::count(problem_lines.begin(), problem_lines.end(), '\n')) <=
               line_problems::usually_named + problem_kinds);

    std::ostringstream page;
    write_html_page(page, outputs.page(pass.totals(), problems));
    const std::string text = page.str();
    FUZZ_CHECK(text.size() < (std::size_t{4} << 20));
    FUZZ_CHECK(text.find("<script") == std::string::npos && text.find('\0') == std::string::npos);
    FUZZ_CHECK(std::count(text.begin(), text.end(), '<') == std::count(text.begin(), text.end(), '>'));
    FUZZ_CHECK(text.size() > 8 && text.compare(text.size() - 8, 8, "</html>\n") == 0);
}

// Checks what an export's reader hands on: plausible purchases in
// kilometres and litres, named skips, lines of the input.
class export_checking_visitor final : public purchase_visitor {
public:
    explicit export_checking_visitor(std::uint64_t lines) : lines_(lines) {}
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(is_plausible(purchase));
        FUZZ_CHECK(!purchase.date.empty() && !purchase.car_type.empty());
    }
    void skipped(std::uint64_t line_number, const std::string& reason, bool /*looks_comma_separated*/) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(!reason.empty());
    }

private:
    std::uint64_t lines_;
};

void check_as_exports(const std::string& content)
{
    // Any line end counts: LF, CR LF or a bare CR.
    std::uint64_t lines = 1;
    for (std::size_t index = 0; index < content.size(); ++index) {
        lines += content[index] == '\n' || (content[index] == '\r' && (index + 1 == content.size() ||
                                                                          content[index + 1] != '\n'));
    }
    for (int kind = static_cast<int>(export_kind::fuelly_web); kind <= static_cast<int>(export_kind::road_trip);
         ++kind) {
        std::istringstream input(content);
        export_checking_visitor visitor(lines);
        const export_summary summary =
            read_export(input, static_cast<export_kind>(kind), "fuzz", measure_units{}, visitor, 0);
        FUZZ_CHECK(summary.lines <= lines);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::istringstream input(content);
    checking_visitor visitor;
    // Every unit of fuel economy, one input in four each.
    visitor.unit = static_cast<economy_unit>(size % 4);
    visitor.units = *measure_units_named(size / 4 % 3 == 0 ? "metric" : size / 4 % 3 == 1 ? "us" : "uk");
    FUZZ_CHECK(read_purchases(input, long_record_line::whole_date, visitor).bytes == size);
    FUZZ_CHECK(visitor.seen == lines_to_account_for(content));
    visitor.finish();

    for (const car_summary& car : visitor.pass->totals().cars()) {
        for (const std::string& cell : summary_table_cells(whole_file_row(car, visitor.unit), visitor.units)) {
            FUZZ_CHECK(cell.find_first_of("\t\n\r\x1B") == std::string::npos);
        }
        FUZZ_CHECK(!(car.sums.distance_km.value() < 0));
        if (litres_per_100km(car.sums)) {
            FUZZ_CHECK(car.sums.min_litres_per_100km && car.sums.max_litres_per_100km);
        }
    }
    std::ostringstream svg;
    std::vector<figure_row> rows;
    for (const car_summary& car : visitor.pass->totals().cars()) {
        rows.push_back(whole_file_row(car, visitor.unit));
    }
    const std::vector<chart_series> lines = visitor.chart.finish(rows, visitor.unit);
    for (const bool narrow : {false, true}) {
        write_svg_chart(svg, lines, visitor.unit, svg_placement::document, narrow, visitor.chart.undated());
        FUZZ_CHECK(svg.str().find("</svg>") != std::string::npos);
    }
    check_months_of_a_range(content, visitor.unit);
    check_as_exports(content);
    return 0;
}
