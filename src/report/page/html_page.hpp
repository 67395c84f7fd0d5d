#pragma once

#include "figures/consumption_changes.hpp"
#include "figures/figure_row.hpp"
#include "figures/fuel_economy.hpp"
#include "page/spending_over_time.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/measure_units.hpp"
#include "writing/svg_chart.hpp"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Everything the page shows, gathered from one pass over the record file.
struct page_content {
    // The record files' names, in the order read; "-" for standard input.
    std::vector<std::string> record_names;
    // The first and last day of the purchases counted, and of the range
    // asked for.
    std::optional<calendar_date> first_date;
    std::optional<calendar_date> last_date;
    std::optional<calendar_date> from;
    std::optional<calendar_date> to;
    economy_unit unit = economy_unit::litres_per_100km;
    measure_units units;

    // The summary: every car type, and a total over all of them when there
    // are several; how many car types the tables of months and years show,
    // and leave out.
    std::vector<figure_row> summary;
    std::optional<figure_row> summary_total;
    std::size_t car_types_in_periods = 0;
    std::size_t car_types_left_out_of_periods = 0;

    // At a glance, first on the page: the car types with the most
    // purchases, each with its average economy and cost per 100 km, what it
    // spent over the last 12 months of the file and over all of it, and the
    // day of its last purchase; how many more there are.
    struct glance {
        figure_row row;
        // Its purchases in question.
        std::uint64_t in_question = 0;
        // None where some purchase of those months has no known cost.
        std::optional<double> cost_last_12_months = 0.0;
        std::optional<calendar_date> last_purchase;
        // Whether its figures were judged for slips, or taken as recorded.
        bool figures_judged = true;
        bool prices_judged = true;
        bool never_marked_full = false;
        // Its latest lasting change in consumption, and its season, where
        // its figures cover two years or more.
        std::optional<consumption_change> latest_change;
        std::optional<seasonal_swing> season;
    };
    std::vector<glance> glances;
    std::size_t glances_left_out = 0;

    // The rows of the car types shown and each period's total: per year
    // when the purchases span more than one, and per month over the last
    // 24 months of the file.
    std::vector<period_figure_row> year_rows;
    std::vector<period_figure_row> month_rows;

    std::vector<chart_series> economy_lines;
    // Figures the consumption chart leaves out for their dates.
    std::uint64_t undated_figures = 0;
    spending_over_time spending;

    // As standard error named them: the first in full, then counts; and
    // how many lines they are in all.
    std::vector<std::string> problems;
    std::uint64_t problem_lines = 0;
};

// Writes the page: one HTML document that holds everything it shows (its
// style and its charts inline), runs no script, loads nothing, and forbids
// both in its content security policy. Every word from the record file is
// escaped. The same content always gives the same bytes.
void write_html_page(std::ostream& output, const page_content& content);
