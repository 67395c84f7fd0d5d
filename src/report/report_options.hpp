#pragma once

#include "figures/fuel_economy.hpp"
#include "figures/period_totals.hpp"
#include "record_format/calendar_date.hpp"
#include "reading/measure_units.hpp"
#include "reading/tables/column_choices.hpp"
#include "reading/purchase_log.hpp"
#include "reading/purchase_selection.hpp"
#include "record_format/record_line.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the command line asks of the report.
struct report_options {
    bool help = false;
    bool version = false;
    bool each = false;          // a row per purchase instead of per car type
    bool tsv = false;           // tab-separated values instead of an aligned table
    bool all_problems = false;  // name every problem line, not only the first
    bool as_recorded = false;   // every purchase a full fill, every reading as typed
    bool changes = false;       // only the lasting changes in consumption, and the seasons
    std::optional<period_length> by;  // a row per month or year and car type
    date_order dates = date_order::day_first;
    bool dates_given = false;  // --dates named the order: no file's dates decide it
    economy_unit economy = economy_unit::litres_per_100km;
    bool economy_given = false;  // else the units' own: L/100 km, MPG or UK MPG
    // The units every output is in; where not given, those of the files
    // read (metric where they differ).
    std::optional<measure_units> units;
    bool units_given = false;  // so an export that states no units is read in them, unsaid
    // Every purchase read written as a record line, and nothing else: to
    // standard output, or where --into names it, into a new file.
    bool as_record_lines = false;
    std::string record_lines_path;
    // The range of dates counted, its first and last day included.
    std::optional<calendar_date> from;
    std::optional<calendar_date> to;
    std::string from_text;  // the range as given, read once --dates is known
    std::string to_text;
    int code_page = 0;       // the code page of words that are not UTF-8, or 0
    // What --column sets of a sheet's columns, in order.
    std::vector<column_choice> columns;
    // Where --trips-from starts the sums of a sheet of trips.
    std::vector<purchase_log::trip_start> trip_starts;
    // How many threads read a record file, where --threads says: else one
    // a core where the file is large enough to gain from them.
    std::optional<unsigned> threads;
    std::string chart_path;  // where to write the chart, or empty
    std::string page_path;   // where to write the HTML page, or empty
    bool open_page = false;  // open the page in the default browser once written
    // The record files, in the order they are read as one log; "-" for
    // standard input.
    std::vector<std::string> record_paths;
    // Whether they were named, or the recorder's file in the current folder
    // is read.
    bool record_file_named = true;
    // A page only where the files hold a purchase: a double-click's, which
    // replaces its earlier page.
    bool page_needs_a_purchase = false;
    // The command line's own forms on Windows, whose shell hands on a
    // pattern of file names as typed: the files it matches are read, and a
    // word of one slash ("/each") is no file but an option of another form.
    bool expands_wildcards = false;

    // How much of a date a long line holds: all of it where the date is
    // shown; else enough for any date the report reads, and to name it.
    std::size_t longest_date_held() const { return each ? long_record_line::whole_date : 64; }
    // The files the report writes beside its output: each one's path and
    // what it is ("page", "chart").
    std::vector<std::pair<std::string, std::string_view>> output_files() const
    {
        std::vector<std::pair<std::string, std::string_view>> files;
        for (const auto& [path, what] : {std::pair{&chart_path, "chart"}, std::pair{&page_path, "page"},
                                         std::pair{&record_lines_path, "record lines"}}) {
            if (!path->empty()) {
                files.emplace_back(*path, what);
            }
        }
        return files;
    }
    // Sets the units of every output, where --units did not, and the
    // economy's unit where --economy did not.
    void take_units(const measure_units& units_of_files);
    // Whether the summary's table is followed by the changes and seasons:
    // for people, not for scripts.
    bool summary_has_changes() const { return !each && !by && !changes && !tsv; }
    // Which purchases count; dates are read only when an option needs them.
    purchase_selection selection() const
    {
        const bool reads_dates = by || from || to || changes || !page_path.empty() || !chart_path.empty();
        return {reads_dates, !reads_dates && summary_has_changes(), dates, from, to, as_recorded};
    }
};

// The record file the recorder writes in the current folder, read when
// none is named.
constexpr const char* default_record_path = "ostrelin.txt";

extern const std::string_view report_usage;
extern const std::string_view report_help;

// Whether the command line is read in Windows' forms: on Windows.
#ifdef _WIN32
constexpr bool windows_command_line = true;
#else
constexpr bool windows_command_line = false;
#endif

// Reads the arguments (without the program's name), in Windows' forms where
// `windows_forms`. Returns nothing when they are not understood, with why in
// `problem`.
std::optional<report_options> parse_report_options(const std::vector<std::string>& arguments, std::string& problem,
                                                   bool windows_forms = windows_command_line);
