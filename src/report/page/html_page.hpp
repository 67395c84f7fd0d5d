#pragma once

#include "calendar_date.hpp"
#include "figure_row.hpp"
#include "fuel_economy.hpp"
#include "spending_over_time.hpp"
#include "svg_chart.hpp"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Everything the page shows, gathered from one pass over the record file.
struct page_content {
    std::string record_name;
    // The first and last day of the purchases counted, and of the range
    // asked for.
    std::optional<calendar_date> first_date;
    std::optional<calendar_date> last_date;
    std::optional<calendar_date> from;
    std::optional<calendar_date> to;
    economy_unit unit = economy_unit::litres_per_100km;

    // The summary: the car types shown, a total over all of them when
    // there are several, and how many car types were left out.
    std::vector<figure_row> summary;
    std::optional<figure_row> summary_total;
    std::size_t car_types_left_out = 0;

    // Per month, or per year over a long span: the rows of the car types
    // shown, and each period's total.
    bool periods_are_years = false;
    std::vector<period_figure_row> period_rows;

    std::vector<chart_series> economy_lines;
    spending_over_time spending;

    // As standard error named them: the first in full, then counts.
    std::vector<std::string> problems;
};

// Writes the page: one HTML document that holds everything it shows (its
// style and its charts inline), runs no script, loads nothing, and forbids
// both in its content security policy. Every word from the record file is
// escaped. The same content always gives the same bytes.
void write_html_page(std::ostream& output, const page_content& content);
