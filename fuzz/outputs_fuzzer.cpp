// Reads any bytes as a record file through every output of the report: the
// rows of each purchase and of each car type hold no byte that drives a
// terminal, no row or problem line shows an infinity or a NaN, no distance
// is negative, every line named is a line of the input and no more than the
// first hundred are named; the chart is drawn; the months of a range of
// dates come as values of nine fields, each purchase counted within the
// range; the page runs nothing, escapes every word and stays small.
#include "figures/report_pass.hpp"
#include "fuzz_check.hpp"
#include "page/html_page.hpp"
#include "reading/purchase_log.hpp"
#include "reading/record_files.hpp"
#include "report_outputs.hpp"
#include "writing/chart_lines.hpp"
#include "writing/line_problems.hpp"
#include "writing/report_rows.hpp"
#include "writing/svg_chart.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool holds_no_control(const std::string& cell)
{
    return cell.find_first_of("\t\n\r\x1B") == std::string::npos;
}

// Every output of one record file read from `content`, in `unit` and
// `units`: the rows, the chart and the problem lines.
void check_rows_and_chart(const std::string& content, economy_unit unit, const measure_units& units)
{
    std::istringstream input(content);
    purchase_log log(nullptr, UINT64_MAX, true);
    log.begin_file("fuzz", export_kind::record_file, 0);
    read_purchases(input, long_record_line::whole_date, log);
    log.end_file({}, date_order::day_first, false, false);
    std::ostringstream problem_text;
    line_problems problems(log.places(), problem_text, UINT64_MAX);
    report_pass pass(log, purchase_selection{true, false, date_order::day_first, std::nullopt, std::nullopt, false},
                     false);
    chart_lines chart;
    pass.walk(&problems, [&](std::uint64_t line_number, const stored_purchase& purchase,
                             const purchase_figures& figures, const std::optional<calendar_date>& date) {
        chart.add(line_number, purchase, figures, date);
        FUZZ_CHECK(!figures.distance_km || *figures.distance_km > 0);
        // Zero where a tiny amount of fuel over a long distance underflows.
        FUZZ_CHECK(!figures.litres_per_100km || *figures.litres_per_100km >= 0);
        for (const figure_style style : {figure_style::rounded, figure_style::full}) {
            const std::vector<std::string> cells = purchase_cells(line_number, purchase, figures, style, unit, units);
            for (std::size_t index = 0; index < cells.size(); ++index) {
                // The date and the car type are the file's own words.
                FUZZ_CHECK(holds_no_control(cells[index]) && (index == 1 || index == 2 || shows_no_infinity(cells[index])));
            }
        }
    });
    problems.finish();
    std::istringstream named(problem_text.str());
    std::string line;
    while (std::getline(named, line)) {
        FUZZ_CHECK(shows_no_infinity(line));
        const std::size_t colon = line.find(':', 5);
        if (line.compare(0, 5, "fuzz:") == 0 && colon != std::string::npos && colon > 5) {
            const std::uint64_t number = std::stoull(line.substr(5, colon - 5));
            FUZZ_CHECK(number >= 1 &&
                       number <= static_cast<std::uint64_t>(std::count(content.begin(), content.end(), '\n')) + 1);
        }
    }
    std::vector<figure_row> rows;
    for (const car_summary& car : pass.totals().cars()) {
        rows.push_back(whole_file_row(car, unit));
        const std::vector<std::string> cells = summary_table_cells(rows.back(), units);
        for (std::size_t index = 0; index < cells.size(); ++index) {
            FUZZ_CHECK(holds_no_control(cells[index]) && (index == 0 || shows_no_infinity(cells[index])));
        }
        FUZZ_CHECK(!(car.sums.distance_km.value() < 0));
        if (litres_per_100km(car.sums)) {
            FUZZ_CHECK(car.sums.min_litres_per_100km && car.sums.max_litres_per_100km);
        }
    }
    const std::vector<chart_series> lines = chart.finish(rows, unit);
    for (const bool narrow : {false, true}) {
        std::ostringstream svg;
        write_svg_chart(svg, lines, unit, svg_placement::document, narrow, chart.undated());
        FUZZ_CHECK(svg.str().find("</svg>") != std::string::npos);
    }
}

// The report's months over a range of dates, as values, and the page of
// the range.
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
    FUZZ_CHECK(files.read(log, options.dates, false, true, options.longest_date_held()).empty());
    line_problems problems(log.places(), problem_text, line_problems::usually_named);
    report_outputs outputs(options, values, log);
    report_pass pass(log, options.selection(), false);
    pass.walk(&problems, [&outputs](std::uint64_t line_number, const stored_purchase& purchase,
                                    const purchase_figures& figures, const std::optional<calendar_date>& date) {
        FUZZ_CHECK(date && date->key() >= 20100315 && date->key() <= 20300630);
        outputs.take(line_number, purchase, figures, date);
    });
    for (const skipped_look look :
         {skipped_look::as_it_is, skipped_look::comma_separated, skipped_look::spaces_for_tabs}) {
        problems.count_skipped(log.skips_not_held(look), look);
    }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    // Every unit of fuel economy, and of the outputs, by the input's size.
    const auto unit = static_cast<economy_unit>(size % 4);
    const measure_units units = *measure_units_named(size / 4 % 3 == 0 ? "metric" : size / 4 % 3 == 1 ? "us" : "uk");
    check_rows_and_chart(content, unit, units);
    check_months_of_a_range(content, unit);
    return 0;
}
