/*
 * Turns the command line into a set of options, or into one message saying why it cannot. Flags
 * are handled in the parsing loop itself, while options with a value are looked up in a table
 * whose entries each check and store their own. What depends on several options, such as the date
 * range and the pairs that exclude each other, is settled after the loop, so the order of the
 * arguments does not matter there. Units and fuel economy may still be open after parsing; they
 * are filled in later from the units of the files read.
 */
#include "report_options.hpp"

#include "record_format/number_text_form.hpp"
#include "slip_rules/plausibility.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

// Both this text and the help below are written by hand, apart from the table and the parsing
// loop: an option added, renamed or given another range there has to be changed here too.
const std::string_view report_usage =
    "Usage: fuel_report [--each | --by month|year | --changes] [--from DATE]\n"
    "                   [--to DATE] [--dates dmy|mdy] [--economy UNIT] [--tsv]\n"
    "                   [--chart FILE.svg] [--html FILE.html] [--open]\n"
    "                   [--units metric|us|uk] [--code-page NUMBER]\n"
    "                   [--column ROLE=COLUMN]... [--as-recorded]\n"
    "                   [--as-record-lines [--into FILE]] [--trips-from READING]...\n"
    "                   [--all-problems] [--threads N] [RECORD_FILE | -]...\n";

const std::string_view report_help =
    "Shows the fuel consumption and costs of each car type from the record file\n"
    "RECORD_FILE (ostrelin.txt in the current folder when none is named; - reads\n"
    "standard input). Several files are read one after the other as one log.\n"
    "The exports of Fuelly, aCar, Fuelio, Spritmonitor, LubeLogger, Drivvo, Simply\n"
    "Auto and Road Trip are read as they are, told by their content, and so is a\n"
    "sheet of your own saved as CSV, by its header.\n"
    "Options that take a value also take it after \"=\". Record files are only\n"
    "read.\n"
    "\n"
    "  --each            one row per purchase instead of one per car type\n"
    "  --by month|year   one row per month or year and car type, with totals\n"
    "  --changes         only the lasting changes in each car type's consumption\n"
    "                    (two years of figures or more, the season taken out) and\n"
    "                    how much more it burns in its worst months than its best\n"
    "  --from DATE       count only purchases dated DATE or later\n"
    "  --to DATE         count only purchases dated DATE or earlier\n"
    "                    (DATE is YYYY-MM-DD, YYYY-MM or YYYY: a month or a year\n"
    "                    from its first day to its last; or a day as the record\n"
    "                    file writes it, such as 01/03/2025, read as --dates says)\n"
    "  --dates dmy|mdy   the record file's dates are day first (the default) or\n"
    "                    month first; year-first dates read the same either way\n"
    "  --economy UNIT    fuel economy in l/100km, km/l, mpg (miles per US gallon)\n"
    "                    or mpg-uk (miles per UK gallon); the default is the\n"
    "                    units' own: l/100km, mpg or mpg-uk\n"
    "  --units metric|us|uk  every output in km and litres, in miles and US gallons,\n"
    "                    or in miles and litres; the default is the units of the\n"
    "                    files read (a record file is metric), and an export\n"
    "                    that states none is read in them\n"
    "  --tsv             tab-separated values with a header row, figures in full\n"
    "  --chart FILE.svg  also draw the fuel economy of each purchase as an SVG chart\n"
    "  --html FILE.html  also write the report as one page for a browser: the\n"
    "                    tables, three charts and the problem lines; it runs and\n"
    "                    loads nothing\n"
    "  --open            open the page in the default browser: the one --html\n"
    "                    wrote, or without it fuel_report.html in the current\n"
    "                    folder\n"
    "  --code-page NUMBER  read car types and dates that are not UTF-8 in that code\n"
    "                    page (such as 437, 850, 852, 866 or 1252): words typed at a\n"
    "                    Windows console before the recorder stored them as UTF-8\n"
    "  --column ROLE=COLUMN  read a sheet's COLUMN (its header's name, or its\n"
    "                    number from 1) as ROLE: date, car, odometer-km,\n"
    "                    odometer-mi, trip-km, trip-mi, litres, us-gallons,\n"
    "                    uk-gallons, kg, total-cost, unit-price, full, partial or\n"
    "                    missed; ROLE= drops one; a sheet without a header is read\n"
    "                    by --column alone\n"
    "  --as-recorded     take every purchase as a full fill and every reading as\n"
    "                    typed; without it, the report names the slips of a log\n"
    "                    kept by hand (a mistyped reading, a top-up, a fill not\n"
    "                    recorded, a price far off, a line typed twice) and mends\n"
    "                    them or keeps them out of the figures\n"
    "  --as-record-lines  write every purchase read as a line of the record file,\n"
    "                    oldest first, to begin ostrelin.txt with a history kept\n"
    "                    in another app\n"
    "  --into FILE       write those lines into FILE, a new file: one that holds\n"
    "                    anything is left as it is\n"
    "  --trips-from READING  the odometer reading before the first trip of a\n"
    "                    sheet of trips, in its units (CAR=READING for one car):\n"
    "                    its readings are its trips summed from there, not from 0\n"
    "  --all-problems    name every line that is skipped or has a problem, not\n"
    "                    only the first 100\n"
    "  --threads N       read a record file in N parts at once; the default is one\n"
    "                    a core for a large file; every output is the same\n"
    "  -h, --help        show this help\n"
    "  --version         show the version\n";

namespace {

// Reads a range argument into the range's first or last day, once the
// order of the file's dates is known.
bool read_range_end(const std::string& name, const std::string& value, date_order order, bool first,
                    std::optional<calendar_date>& end, std::string& problem)
{
    // An option not given leaves its text empty: the end stays unset and the range is open on that
    // side.
    if (value.empty()) {
        return true;
    }
    const range_date_reading reading = read_range_date(value, order);
    switch (reading.problem) {
    case date_problem::none:
        // A month or a year names a span of days, and each option takes its own end of it: 2025-03
        // is 1 March for --from and 31 March for --to, so both together cover the whole month.
        end = first ? reading.span.first : reading.span.last;
        return true;
    case date_problem::no_such_day:
        problem = name + " " + value + ": that day is not in the calendar";
        return false;
    case date_problem::unknown_form:
        break;
    }
    problem = name + " takes a date as YYYY-MM-DD, YYYY-MM, YYYY or as the record file writes a day, not " + value;
    return false;
}

// An option that takes a value: its name, what the value is, and how it
// is read (why not, in `problem`).
struct valued_option {
    std::string_view name;
    // Completes the message for a missing value, as in "--by needs month or year", so it is worded
    // to follow "needs".
    std::string_view needs;
    // A plain function pointer, so the lambdas in the table can capture nothing and reach the
    // options only through their parameters. The value is never empty, as the parser turns that
    // away first. One that returns false has to set the problem, since the parser passes it on as
    // it is.
    bool (*read)(const std::string& value, report_options& options, std::string& problem);
};

// The size is written out and has to grow with each entry added. Most entries overwrite what an
// earlier use of the option stored, so --by month --by year leaves year; --column and --trips-from
// add to a list instead.
constexpr std::array<valued_option, 13> valued_options{{
    // Given as often as there are roles to set.
    {"--column", "ROLE=COLUMN",
     [](const std::string& value, report_options& options, std::string& problem) {
         // The value still holds its own equals sign: the parser cuts an argument at the first one
         // only, so --column=litres=3 arrives here as litres=3.
         const std::optional<column_choice> choice = column_choice_named(value);
         if (!choice) {
             problem = "--column takes ROLE=COLUMN, ROLE one of date, car, odometer-km, odometer-mi, trip-km, "
                       "trip-mi, litres, us-gallons, uk-gallons, kg, total-cost, unit-price, full, partial or "
                       "missed, not " + value;
             return false;
         }
         options.columns.push_back(*choice);
         return true;
     }},
    // Given once for every car, or once for each car of a sheet.
    {"--trips-from", "READING or CAR=READING",
     [](const std::string& value, report_options& options, std::string& problem) {
         // Cut at the last equals sign, so that a car's name may hold one itself: A=B=63000 is the
         // car A=B at 63000. Without a sign the whole value is the reading and the car stays
         // empty, which stands for every car.
         const std::size_t equals = value.rfind('=');
         purchase_log::trip_start start;
         start.car = equals == std::string::npos ? std::string() : value.substr(0, equals);
         const std::string reading = equals == std::string::npos ? value : value.substr(equals + 1);
         // The number is read first, as the tests after it judge the result. Writing the test as
         // not >= 0 turns away NaN along with negative readings, which < 0 would let through. A
         // sign with no car before it, as in =63000, is refused rather than taken for every car.
         if (!read_complete_number(reading, start.reading, &start.exact) || !(start.reading >= 0) ||
             start.reading >= plausibility::implausibly_large ||
             (equals != std::string::npos && start.car.empty())) {
             problem = "--trips-from takes the odometer reading before a sheet's first trip, as in 63000, or a "
                       "car's, as in Golf=63000, not " + value;
             return false;
         }
         options.trip_starts.push_back(std::move(start));
         return true;
     }},
    {"--threads", "a number of threads",
     [](const std::string& value, report_options& options, std::string& problem) {
         unsigned number = 0;
         // The value has to be digits from end to end: from_chars skips no spaces and takes no
         // plus sign, and the test of where it stopped refuses 4x. A number too large for the type
         // comes back as an error, not as a wrapped value.
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
         if (error != std::errc() || end != value.data() + value.size() || number == 0 || number > 1024) {
             problem = "--threads takes a number of threads from 1 to 1024, not " + value;
             return false;
         }
         options.threads = number;
         return true;
     }},
    {"--units", "metric, us or uk",
     [](const std::string& value, report_options& options, std::string& problem) {
         // Stored before it is checked: a name not known leaves the units empty, but the parse
         // then fails and these options are not returned.
         options.units = measure_units_named(value);
         if (!options.units) {
             problem = "--units takes metric, us or uk, not " + value;
             return false;
         }
         // Remembers that the units were typed, which the units alone cannot tell once take_units
         // has filled them from the files.
         options.units_given = true;
         return true;
     }},
    {"--into", "the name of a new file for the record lines",
     [](const std::string& value, report_options& options, std::string&) {
         options.record_lines_path = value;
         return true;
     }},
    {"--chart", "the name of the SVG file to write",
     [](const std::string& value, report_options& options, std::string&) {
         options.chart_path = value;
         return true;
     }},
    {"--html", "the name of the HTML file to write",
     [](const std::string& value, report_options& options, std::string&) {
         // A name without an extension is the page's name: a browser
         // opens a file only by its .html.
         const std::size_t name_start = value.find_last_of(windows_command_line ? "/\\" : "/") + 1;
         // Looks for a dot in the name only, so a dot in a folder does not count: out.d/page
         // becomes out.d/page.html, while page.htm stays as typed. Where no slash is found, npos +
         // 1 wraps to 0 and the name starts at the front. A value that ends in a slash has no name
         // to extend and is left alone.
         const bool has_extension = value.find('.', name_start) != std::string::npos;
         options.page_path = has_extension || value.empty() || name_start == value.size() ? value : value + ".html";
         return true;
     }},
    {"--by", "month or year",
     [](const std::string& value, report_options& options, std::string& problem) {
         if (value != "month" && value != "year") {
             problem = "--by takes month or year, not " + value;
             return false;
         }
         options.by = value == "month" ? period_length::month : period_length::year;
         return true;
     }},
    // Read once the arguments are through, since --dates may follow.
    {"--from", "a date",
     [](const std::string& value, report_options& options, std::string&) {
         options.from_text = value;
         return true;
     }},
    {"--to", "a date",
     [](const std::string& value, report_options& options, std::string&) {
         options.to_text = value;
         return true;
     }},
    {"--dates", "dmy or mdy",
     [](const std::string& value, report_options& options, std::string& problem) {
         if (value != "dmy" && value != "mdy") {
             problem = "--dates takes dmy or mdy, not " + value;
             return false;
         }
         options.dates = value == "dmy" ? date_order::day_first : date_order::month_first;
         // Tells a typed dmy from the same order held as the default.
         options.dates_given = true;
         return true;
     }},
    {"--code-page", "a code page's number",
     [](const std::string& value, report_options& options, std::string& problem) {
         int number = 0;
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
         // A signed type reads -5 as a number, so the lower bound is what refuses it. Only the
         // range is checked here, not whether such a code page exists.
         if (error != std::errc() || end != value.data() + value.size() || number <= 0 || number > 65535) {
             problem = "--code-page takes a code page's number, such as 850 or 1252, not " + value;
             return false;
         }
         options.code_page = number;
         return true;
     }},
    {"--economy", "a unit",
     [](const std::string& value, report_options& options, std::string& problem) {
         const std::optional<economy_unit> unit = economy_unit_named(value);
         if (!unit) {
             problem = "--economy takes l/100km, km/l, mpg or mpg-uk, not " + value;
             return false;
         }
         options.economy = *unit;
         // Keeps take_units from replacing the unit typed with the one that goes with the files'
         // units.
         options.economy_given = true;
         return true;
     }},
}};

}  // namespace

namespace {

// An option as Windows programs take them, "/each": one slash and letters.
bool is_slash_word(const std::string& argument)
{
    // Takes /each but not /home/me or /log.txt, since a second slash or a dot marks a path. A lone
    // slash is no option either.
    return argument.size() > 1 && argument.front() == '/' &&
           std::all_of(argument.begin() + 1, argument.end(), [](char character) {
               return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                      character == '-';
           });
}

}  // namespace

// Fills in what the command line left open, so it has to run after the parsing and once the files'
// units are known. Units already set, by --units or by an earlier call, are kept.
void report_options::take_units(const measure_units& units_of_files)
{
    if (!units) {
        units = units_of_files;
    }
    // Follows the units now in force, not the files': with --units us a metric log is shown in
    // miles per US gallon. Miles with any volume but US gallons give miles per UK gallon, which
    // covers the uk choice of miles and litres. With kilometres the economy keeps the value it
    // had.
    if (!economy_given && units->distance == distance_unit::miles) {
        economy = units->volume == volume_unit::us_gallons ? economy_unit::miles_per_gallon
                                                           : economy_unit::miles_per_uk_gallon;
    }
}

// Walks the arguments once, then checks the options against each other. It returns nothing at the
// first problem, with the message in `problem`; on success `problem` is not touched. The order of
// the branches in the loop matters, as each one relies on those before it having turned its cases
// away.
std::optional<report_options> parse_report_options(const std::vector<std::string>& arguments, std::string& problem,
                                                   bool windows_forms)
{
    report_options options;
    options.expands_wildcards = windows_forms;
    bool options_ended = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A lone - is too short to be an option and so goes on as a path, for standard input.
        // After -- nothing is an option, which lets a file named -x.txt be given.
        const bool is_option = !options_ended && argument.size() > 1 && argument.front() == '-';
        const std::size_t equals = argument.find('=');
        // Without an equals sign this is the whole argument. The flags below are compared with the
        // whole argument, so --each=yes matches none of them and ends as an unknown option.
        const std::string name = argument.substr(0, equals);
        // "/?" is Windows programs' own way to ask for help.
        if (!options_ended && (argument == "--help" || argument == "-h" || argument == "/?")) {
            // Only sets a flag: the arguments after it are still parsed, and a problem among them
            // still fails the parse.
            options.help = true;
        } else if (!options_ended && windows_forms && is_slash_word(argument)) {
            // Has to come before the branch for paths, which would take /each for a file. It
            // applies only to Windows forms, because elsewhere /log is an ordinary path.
            problem = "unknown option " + argument + ": options start with - or -- (fuel_report /? lists them), and a " +
                      "file of that name is read when written .\\" + argument.substr(1);
            return std::nullopt;
        } else if (!is_option) {
            // Standard input is used up by the first reading, so a second - is refused, also after
            // --. A file named twice is not refused here.
            if (argument == "-" &&
                std::find(options.record_paths.begin(), options.record_paths.end(), "-") != options.record_paths.end()) {
                problem = "standard input (-) can be read only once";
                return std::nullopt;
            }
            options.record_paths.push_back(argument);
        } else if (argument == "--open") {
            options.open_page = true;
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--each") {
            options.each = true;
        } else if (argument == "--tsv") {
            options.tsv = true;
        } else if (argument == "--all-problems") {
            options.all_problems = true;
        } else if (argument == "--as-recorded") {
            options.as_recorded = true;
        } else if (argument == "--as-record-lines") {
            options.as_record_lines = true;
        } else if (argument == "--changes") {
            options.changes = true;
        } else if (const auto valued = std::find_if(valued_options.begin(), valued_options.end(),
                                                    [&](const valued_option& each) { return each.name == name; });
                   valued != valued_options.end()) {
            const bool inline_value = equals != std::string::npos;
            // Without an inline value the next argument is taken, whatever it starts with, and the
            // index moves past it so that the loop does not read it again as an option or a path.
            // At the end of the arguments the value is empty.
            const std::string value = inline_value                     ? argument.substr(equals + 1)
                                      : index + 1 < arguments.size() ? arguments[++index]
                                                                     : std::string();
            // Catches both --by= and a --by that comes last.
            if (value.empty()) {
                problem = name + " needs " + std::string(valued->needs);
                return std::nullopt;
            }
            if (!valued->read(value, options, problem)) {
                return std::nullopt;
            }
        } else {
            problem = "unknown option " + argument;
            return std::nullopt;
        }
    }
    // Waits for the loop to end because 01/03/2025 is 1 March or 3 January depending on --dates,
    // which may come last. A problem with --from is reported before --to is read.
    if (!read_range_end("--from", options.from_text, options.dates, true, options.from, problem) ||
        !read_range_end("--to", options.to_text, options.dates, false, options.to, problem)) {
        return std::nullopt;
    }
    if (options.each && options.by) {
        problem = "--each and --by cannot go together";
        return std::nullopt;
    }
    if (options.changes && (options.each || options.by)) {
        // The check above has ruled out --each and --by together, so the one named here is the
        // only one given.
        problem = std::string("--changes and ") + (options.each ? "--each" : "--by") + " cannot go together";
        return std::nullopt;
    }
    // Equal days pass, since both ends count: a range may be a single day. The check needs both
    // ends, as a range open on one side cannot be reversed.
    if (options.from && options.to && options.to->key() < options.from->key()) {
        problem = "the range of dates ends before it starts";
        return std::nullopt;
    }
    // Checked after the loop, so --into may come before --as-record-lines. The other way round is
    // allowed: the lines may be asked for without a file.
    if (!options.record_lines_path.empty() && !options.as_record_lines) {
        problem = "--into writes the lines of --as-record-lines: give both";
        return std::nullopt;
    }
    if (options.record_paths.empty()) {
        options.record_paths.push_back(default_record_path);
        // Tells the default file from one of the same name typed by the user, which the list of
        // paths alone cannot show.
        options.record_file_named = false;
    }
    return options;
}
