#include "report_run.hpp"

#include "console/file_path.hpp"

#include "console/terminal_text.hpp"
#include "figures/report_pass.hpp"
#include "reading/code_page_words.hpp"
#include "reading/record_files.hpp"
#include "page_place.hpp"
#include "report_options.hpp"
#include "report_outputs.hpp"
#include "writing/table_notes.hpp"
#include "writing/file_replacement.hpp"
#include "writing/generator_mark.hpp"
#include "writing/line_problems.hpp"
#include "writing/problem_text.hpp"
#include "writing/record_lines_output.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Compares the files themselves, not the spelling of their paths, so "log.txt" and "./log.txt"
// match. "-" is a stream and matches nothing. When the comparison fails, as for an output that
// does not exist yet, the result is false and the run goes on.
bool same_file(const std::string& one, const std::string& other)
{
    std::error_code ignored;
    return one != "-" && other != "-" && std::filesystem::equivalent(file_path(one), file_path(other), ignored);
}

// Why the run cannot go ahead with these files, or an empty text: a record
// file named twice, or an output that would replace a record file or a
// file the report did not write. Asked before any file is read.
std::string refusal_of_files(const report_options& options)
{
    const std::vector<std::string>& records = options.record_paths;
    for (std::size_t index = 0; index < records.size(); ++index) {
        for (std::size_t other = index + 1; other < records.size(); ++other) {
            if (same_file(records[index], records[other])) {
                return "the record file " + file_name_text(records[other]) + " is named twice.";
            }
        }
    }
    for (const auto& [path, what] : options.output_files()) {
        for (const std::string& record : records) {
            if (same_file(path, record)) {
                return "the " + std::string(what) + " would overwrite the record file " + file_name_text(record) +
                       ".";
            }
        }
        if (path == options.record_lines_path) {
            // Record lines are never written over a file that holds any.
            if (!refusal_to_replace(path, what).empty()) {
                return "--into " + file_name_text(path) + ": that file is there already, and --into writes only a "
                       "new file, so that no line of one is lost: name a file that is not there yet, and read the "
                       "two as one log (fuel_report NEW_FILE " + file_name_text(path) + ").";
            }
        } else if (std::string refusal = refusal_to_replace(path, what); !refusal.empty()) {
            return refusal;
        }
    }
    return {};
}

// The files read: "a.txt", "a.txt and b.txt", "a.txt, b.txt and c.txt".
std::string names_text(const record_places& places)
{
    std::string text;
    for (std::size_t index = 0; index < places.files(); ++index) {
        text += (index == 0 ? "" : index + 1 == places.files() ? " and " : ", ") + file_name_text(places.name(index));
    }
    return text;
}

// The range asked for, in words: "from 2025-03-01 to 2025-03-31".
std::string range_words(const report_options& options)
{
    std::string words;
    if (options.from) {
        words = "from " + iso_date_text(*options.from);
    }
    if (options.to) {
        words += (words.empty() ? "" : " ") + std::string("to ") + iso_date_text(*options.to);
    }
    return words;
}

// Names each file that could not be read; returns whether any. The
// recorder's file, read when none is named, is named with the folder it
// was looked for in, which a person who started the report from a
// shortcut or a command prompt may not know.
bool name_unread(const std::vector<record_files::unread_file>& unread, bool record_file_named, std::ostream& errors)
{
    for (const record_files::unread_file& each : unread) {
        errors << "fuel_report: ";
        using why_unread = record_files::why_unread;
        switch (each.why) {
        case why_unread::folder:
            errors << file_name_text(each.path) << " is a folder; name a record file or an export in it.\n";
            continue;
        case why_unread::in_utf32:
            errors << file_name_text(each.path) << " is in UTF-32, which this program does not read; save it as UTF-8.\n";
            continue;
        case why_unread::zip_archive:
            errors << file_name_text(each.path) << " is a zip archive: unzip it and name the file inside.\n";
            continue;
        case why_unread::workbook:
            errors << file_name_text(each.path)
                   << " is a spreadsheet workbook: save it as CSV UTF-8 (File, Save as) and give the .csv.\n";
            continue;
        case why_unread::no_file_matches:
            errors << "no file matches " << file_name_text(each.path) << ".\n";
            continue;
        case why_unread::system_error:
            break;
        }
        if (record_file_named) {
            errors << "cannot read " << file_name_text(each.path) << ": " << std::strerror(each.error) << ".\n";
            continue;
        }
        std::error_code ignored;
        const std::string folder = escape_for_terminal(std::filesystem::current_path(ignored).u8string());
        if (each.error == ENOENT) {
            errors << "there is no record file " << file_name_text(each.path) << " in " << folder
                   << "; fuel_recorder writes it there when it records the first purchase.\n";
        } else {
            errors << "cannot read " << file_name_text(each.path) << " in " << folder << ": "
                   << std::strerror(each.error) << ".\n";
        }
    }
    return !unread.empty();
}

// How many problem lines standard error names.
std::uint64_t problems_named(const report_options& options)
{
    return options.all_problems ? std::numeric_limits<std::uint64_t>::max() : line_problems::usually_named;
}

// Hands the problems the log holds no line of to be counted.
void count_skips_not_held(const purchase_log& log, line_problems& problems)
{
    for (const skipped_look look :
         {skipped_look::as_it_is, skipped_look::comma_separated, skipped_look::spaces_for_tabs}) {
        problems.count_skipped(log.skips_not_held(look), look);
    }
}

// Of a sheet of trips written as record lines: its readings are sums the
// sheet does not hold, from 0 unless --trips-from starts them at the car's
// own odometer, which recording then goes on from.
void name_trip_sums(const purchase_log& log, std::ostream& errors)
{
    for (const purchase_log::file_read& file : log.files()) {
        if (!file.summary.trips_summed) {
            continue;
        }
        const std::string name = file_name_text(file.path);
        if (file.summary.trips_from_given) {
            errors << "fuel_report: the readings written for " << name
                   << " are its trips summed from the reading --trips-from gives.\n";
            continue;
        }
        errors << "fuel_report: the readings written for " << name
               << " are its trips summed from 0, as it holds no odometer reading; --trips-from READING (the car's "
                  "reading before its first trip, in "
               << (file.summary.units.distance == distance_unit::miles ? "miles" : "km")
               << ") sums them from there, so that recording goes on from the car's own odometer.\n";
    }
}

// --as-record-lines: every purchase read as a record line.
void write_record_lines(const purchase_log& log, bool units_given, std::ostream& output, std::ostream& errors,
                        std::uint64_t named_at_most)
{
    line_problems problems(log.places(), errors, named_at_most);
    record_lines_output lines(problems);
    log.for_each_line([&lines](const purchase_log::file_read& file) { lines.file_begins(file.dates); },
                      [&](std::size_t index) { lines.purchase(log.held(index).line_number, log.purchase(index)); },
                      [&lines](const purchase_log::skipped_line& each) {
                          lines.skipped(each.line_number, each.reason, each.look);
                      });
    count_skips_not_held(log, problems);
    problems.finish();
    write_table_notes(log.files(), units_given, errors);
    lines.write(output, errors, log.places());
    name_trip_sums(log, errors);
}

// Names the files whose dates prove their order, as they are read: a
// record file typed month first, an export saved again in another order
// than its app's.
void name_files_of_proven_dates(const purchase_log& log, std::ostream& errors)
{
    for (const purchase_log::file_read& file : log.files()) {
        if (file.dates_proof) {
            const bool month_first = file.dates_proof->order == date_order::month_first;
            errors << "fuel_report: the dates of " << file_name_text(file.path) << " are "
                   << (month_first ? "month" : "day") << " first (\"" << escape_for_terminal(file.dates_proof->date)
                   << "\" on line " << file.dates_proof->line << ", and none reads only "
                   << (month_first ? "day" : "month") << " first): they are read so; --dates "
                   << (month_first ? "dmy" : "mdy") << " reads them " << (month_first ? "day" : "month")
                   << " first.\n";
        }
    }
}

// Names the order the files are taken in, where it is that of their dates
// and not the one they were named in.
void name_files_taken_in_date_order(const std::vector<purchase_log::file_span>& spans, const purchase_log& log,
                                    std::ostream& errors)
{
    if (spans.empty()) {
        return;
    }
    errors << "fuel_report: the files are taken in the order of their dates, not as named: ";
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const purchase_log::file_span& span = spans[at];
        errors << (at == 0 ? "" : ", then ") << file_name_text(log.files()[span.file].path) << " ("
               << iso_date_text(span.first) << " to " << iso_date_text(span.last) << ")";
    }
    errors << ".\n";
}

// The figures of the log and every output asked for, the problems of its
// lines on `errors`; returns the exit status.
int write_report(const report_options& options, const purchase_log& log, const code_page_words* words,
                 bool some_unread, const std::vector<record_files::unread_file>& failed, std::ostream& output,
                 std::ostream& errors, const page_opener& open_page)
{
    line_problems problems(log.places(), errors, problems_named(options));
    problems.set_units(*options.units);
    std::vector<measure_units> file_units;
    for (const purchase_log::file_read& file : log.files()) {
        measure_units units = file.kind == export_kind::record_file ? measure_units{} : file.summary.units;
        if (units.volume == volume_unit::kilograms) {
            units.volume = volume_unit::litres;  // a gas car's kilograms are named as such
        }
        file_units.push_back(units);
    }
    problems.set_file_units(std::move(file_units));
    report_outputs outputs(options, output, log);
    std::uint64_t counted = 0;
    report_pass pass(log, options.selection(), options.record_paths.size() > 1, words, options.each);
    pass.walk(&problems, [&outputs, &counted](std::uint64_t line_number, const stored_purchase& purchase,
                                              const purchase_figures& figures,
                                              const std::optional<calendar_date>& date) {
        ++counted;
        outputs.take(line_number, purchase, figures, date);
    });
    count_skips_not_held(log, problems);
    problems.finish();
    write_table_notes(log.files(), options.units_given, errors);
    some_unread = name_unread(failed, options.record_file_named, errors) || some_unread;
    // Rows an export or sheet could not read for a column it lacks are
    // lines that are no purchase too; where nothing was read, no table
    // stands empty above the line that says so.
    std::uint64_t rows_unread = 0;
    for (const purchase_log::file_read& file : log.files()) {
        rows_unread += file.summary.rows_unread;
    }
    const bool nothing_read = pass.purchases() == 0 && (pass.skipped_lines() > 0 || rows_unread > 0);
    if (!nothing_read) {
        outputs.write(pass);
    }
    const bool page_written = !options.page_needs_a_purchase || pass.purchases() > 0;
    if (const std::string not_written = page_written ? outputs.write_files(pass.totals(), problems) : std::string();
        !not_written.empty()) {
        errors << "fuel_report: " << not_written << '\n';
        return 1;
    }
    const std::string names = names_text(log.places());
    if (nothing_read) {
        // A sheet whose columns are not proved has said so in its line.
        if (pass.skipped_lines() > 0 || !unread_rows_explained(log.files())) {
            errors << "fuel_report: no line of " << names << " is a purchase.\n";
        }
        return 1;
    }
    // An empty table is an answer too; a word says which.
    if (pass.purchases() == 0) {
        errors << "fuel_report: " << names << (log.places().files() > 1 ? " hold" : " holds")
               << " no purchase yet.\n";
    } else if (counted == 0) {
        errors << "fuel_report: no purchase in " << names << " is dated " << range_words(options) << ".\n";
    }
    if (options.open_page && page_written) {
        if (const std::string not_opened = open_page(options.page_path); !not_opened.empty()) {
            errors << "fuel_report: cannot open the page in a browser: " << escape_for_terminal(not_opened) << ".\n";
        }
    }
    if (!output.flush()) {
        errors << "fuel_report: cannot write the report to standard output.\n";
        return 1;
    }
    return some_unread ? 1 : 0;
}

// The report of the files `options` names, their log held whole.
int report_held(report_options options, std::istream& standard_input, std::ostream& output, std::ostream& errors,
                const page_opener& open_page)
{
    std::unique_ptr<code_page_words> words;
    if (options.code_page != 0 && !(words = code_page_words::open(options.code_page))) {
        errors << "fuel_report: --code-page " << options.code_page << ": this system knows no such code page.\n"
               << report_usage;
        return 2;
    }
    // Record lines, which take every word as it is (below), need none.
    if (!words && !options.as_record_lines) {
        words = code_page_words::open_assumed();
    }
    if (options.open_page && options.page_path.empty()) {
        std::error_code ignored;
        options.page_path = page_beside(std::filesystem::current_path(ignored));
    }
    if (const std::string refusal = refusal_of_files(options); !refusal.empty()) {
        errors << "fuel_report: " << refusal << '\n';
        return 2;
    }
    record_files files(options.record_paths, standard_input);
    files.set_expands_wildcards(options.expands_wildcards);
    files.set_column_choices(options.columns);
    // Given, --threads cuts any file; else a part must be large enough for
    // its thread to gain (measured: a few megabytes).
    constexpr std::uint64_t smallest_gaining_part = std::uint64_t{2} << 20;
    files.set_threads(options.threads ? *options.threads : std::max(1U, std::thread::hardware_concurrency()),
                      options.threads ? 1 : smallest_gaining_part);
    if (options.units) {
        files.set_unstated_units(*options.units);
    }
    const bool some_unread = name_unread(files.open(), options.record_file_named, errors);
    if (!files.any_open()) {
        return 1;
    }
    // Record lines take every word as it is; without --dates, a file whose
    // dates can only be month first is read so.
    const bool as_record_lines = options.as_record_lines;
    purchase_log log(as_record_lines ? nullptr : words.get(), problems_named(options), options.all_problems);
    log.set_trip_starts(options.trip_starts);
    const std::vector<record_files::unread_file> failed =
        files.read(log, options.dates, options.dates_given,
                   !options.dates_given && (as_record_lines || options.selection().reads_dates),
                   as_record_lines ? long_record_line::whole_date : options.longest_date_held());
    for (const purchase_log::file_read& file : log.files()) {
        if (!file.passed_over_by.empty()) {
            errors << "fuel_report: " << file_name_text(file.path) << ", which " << file_name_text(file.passed_over_by)
                   << " matched, holds no line of a fuel log; it is passed over.\n";
        }
    }
    name_files_taken_in_date_order(log.take_files_in_date_order(), log, errors);
    if (!options.trip_starts.empty() &&
        std::none_of(log.files().begin(), log.files().end(),
                     [](const purchase_log::file_read& file) { return file.summary.trips_from_given; })) {
        errors << "fuel_report: --trips-from is given, but no sheet of trips read holds a car it names; it changes "
                  "nothing.\n";
    }
    if (as_record_lines && !options.record_lines_path.empty()) {
        // Into a new file, written whole beside it and then moved into its
        // place, so no line of a file already there is ever lost.
        const std::string not_written = replace_file(options.record_lines_path, "record lines", [&](std::ostream& file) {
            write_record_lines(log, options.units_given, file, errors, problems_named(options));
        });
        if (!not_written.empty()) {
            errors << "fuel_report: " << not_written << '\n';
            return 1;
        }
        output << log.size() << (log.size() == 1 ? " purchase" : " purchases") << " written into "
               << file_name_text(options.record_lines_path) << " as record lines.\n";
    } else if (as_record_lines) {
        write_record_lines(log, options.units_given, output, errors, problems_named(options));
    }
    if (as_record_lines) {
        const bool unread = name_unread(failed, options.record_file_named, errors) || some_unread;
        if (!output.flush()) {
            errors << "fuel_report: cannot write the record lines to standard output.\n";
            return 1;
        }
        return unread ? 1 : 0;
    }
    options.take_units(files.units_of_files());
    name_files_of_proven_dates(log, errors);
    return write_report(options, log, words.get(), some_unread, failed, output, errors, open_page);
}

}  // namespace

int run_report(const std::vector<std::string>& arguments, std::istream& standard_input, std::ostream& output,
               std::ostream& errors, const page_opener& open_page)
{
    std::string problem;
    const std::optional<report_options> options = parse_report_options(arguments, problem);
    if (!options) {
        errors << "fuel_report: " << escape_for_terminal(problem) << ".\n" << report_usage;
        return 2;
    }
    if (options->help || options->version) {
        output << (options->help ? std::string(report_usage) + '\n' + std::string(report_help)
                                 : std::string(report_generator) + '\n');
        return 0;
    }
    return report_with_options(*options, standard_input, output, errors, open_page);
}

int report_with_options(report_options options, std::istream& standard_input, std::ostream& output,
                        std::ostream& errors, const page_opener& open_page)
{
    // A log held whole may not fit, in a 32-bit program's address space
    // above all: said in one line, never a crash.
    try {
        return report_held(std::move(options), standard_input, output, errors, open_page);
    } catch (const std::bad_alloc&) {
        output.flush();
        errors << "fuel_report: the files are too large to hold in this computer's memory: report on fewer of "
                  "them at once, or on a part of the log (a year's file, say).\n";
        return 1;
    }
}
