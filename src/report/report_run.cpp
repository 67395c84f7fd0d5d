#include "report_run.hpp"

#include "code_page_words.hpp"
#include "file_replacement.hpp"
#include "generator_mark.hpp"
#include "line_problems.hpp"
#include "purchase_reading.hpp"
#include "report_options.hpp"
#include "report_outputs.hpp"
#include "report_pass.hpp"
#include "terminal_text.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

bool same_file(const std::string& one, const std::string& other)
{
    std::error_code ignored;
    return std::filesystem::equivalent(one, other, ignored);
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

}  // namespace

int run_report(const std::vector<std::string>& arguments, std::istream& standard_input, std::ostream& output,
               std::ostream& errors)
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
    if (options->version) {
        output << report_generator << '\n';
        return 0;
    }
    std::unique_ptr<code_page_words> words;
    if (options->code_page != 0) {
        words = code_page_words::open(options->code_page);
        if (!words) {
            errors << "fuel_report: --code-page " << options->code_page << ": this system knows no such code page.\n"
                   << report_usage;
            return 2;
        }
    }
    const bool from_standard_input = options->record_path == "-";
    const std::string file_name = from_standard_input ? "<stdin>" : escape_for_terminal(options->record_path);
    // Before the record file is read: a file the report did not write stays.
    for (const auto& [path, what] : options->output_files()) {
        if (!from_standard_input && same_file(path, options->record_path)) {
            errors << "fuel_report: the " << what << " would overwrite the record file " << file_name << ".\n";
            return 2;
        }
        if (const std::string refusal = refusal_to_replace(path, what); !refusal.empty()) {
            errors << "fuel_report: " << refusal << '\n';
            return 2;
        }
    }
    std::ifstream record_file;
    if (!from_standard_input) {
        record_file.open(options->record_path, std::ios::binary);
        std::error_code ignored;
        if (!record_file || std::filesystem::is_directory(options->record_path, ignored)) {
            errors << "fuel_report: cannot read " << file_name << ": " << std::strerror(record_file ? EISDIR : errno)
                   << ".\n";
            return 1;
        }
    }
    std::istream& record = from_standard_input ? standard_input : record_file;

    line_problems problems(file_name, errors,
                           options->all_problems ? std::numeric_limits<std::uint64_t>::max()
                                                 : line_problems::usually_named);
    report_outputs outputs(*options, output, record.tellg() != -1);
    std::uint64_t counted = 0;
    try {
        report_pass pass(options->selection(), &problems,
                         [&outputs, &counted](std::uint64_t line_number, const stored_purchase& purchase,
                                              const purchase_figures& figures,
                                              const std::optional<calendar_date>& date) {
                             ++counted;
                             outputs.take(line_number, purchase, figures, date);
                         },
                         words.get(), outputs.in_file_order());
        const std::uint64_t bytes_read = read_purchases(record, std::numeric_limits<std::uint64_t>::max(),
                                                        options->longest_date_held(), pass);
        pass.finish();
        problems.finish();
        outputs.write(record, bytes_read, pass.totals(), words.get());
        const std::string not_written = outputs.write_files(pass.totals(), problems);
        if (!not_written.empty()) {
            errors << "fuel_report: " << not_written << '\n';
            return 1;
        }
        if (pass.purchases() == 0 && pass.skipped_lines() > 0) {
            errors << "fuel_report: no line of " << file_name << " is a purchase.\n";
            return 1;
        }
        // An empty table is an answer too; a word says which.
        if (pass.purchases() == 0) {
            errors << "fuel_report: " << file_name << " holds no purchase yet.\n";
        } else if (counted == 0) {
            errors << "fuel_report: no purchase in " << file_name << " is dated " << range_words(*options) << ".\n";
        }
    } catch (const std::ios_base::failure&) {
        // Some standard libraries report a read error of the file this way.
        problems.finish();
        errors << "fuel_report: cannot read " << file_name << ": " << std::strerror(errno) << ".\n";
        return 1;
    }
    if (!output.flush()) {
        errors << "fuel_report: cannot write the report to standard output.\n";
        return 1;
    }
    return 0;
}
