#include "report_run.hpp"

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
    if (options->version) {
        output << report_version;
        return 0;
    }
    const std::string file_name = escape_for_terminal(options->record_path);
    for (const auto& [path, what] : {std::pair{options->chart_path, "chart"}, std::pair{options->page_path, "page"}}) {
        if (!path.empty() && same_file(path, options->record_path)) {
            errors << "fuel_report: the " << what << " would overwrite the record file " << file_name << ".\n";
            return 2;
        }
    }
    std::ifstream record(options->record_path, std::ios::binary);
    std::error_code ignored;
    if (!record || std::filesystem::is_directory(options->record_path, ignored)) {
        errors << "Cannot read " << file_name << ": " << std::strerror(record ? EISDIR : errno) << ".\n";
        return 1;
    }

    line_problems problems(file_name, errors,
                           options->all_problems ? std::numeric_limits<std::uint64_t>::max()
                                                 : line_problems::usually_named);
    report_outputs outputs(*options, output, record.tellg() != -1);
    try {
        report_pass pass(options->selection(), &problems,
                         [&outputs](std::uint64_t line_number, const stored_purchase& purchase,
                                    const purchase_figures& figures, const std::optional<calendar_date>& date) {
                             outputs.take(line_number, purchase, figures, date);
                         });
        const std::uint64_t bytes_read = read_purchases(record, std::numeric_limits<std::uint64_t>::max(),
                                                        options->longest_date_held(), pass);
        problems.finish();
        outputs.write(record, bytes_read, pass.totals());
        const std::string not_written = outputs.write_files(pass.totals(), problems);
        if (!not_written.empty()) {
            errors << not_written << '\n';
            return 1;
        }
        if (pass.purchases() == 0 && pass.skipped_lines() > 0) {
            errors << "No line of " << file_name << " is a purchase.\n";
            return 1;
        }
    } catch (const std::ios_base::failure&) {
        // Some standard libraries report a read error of the file this way.
        problems.finish();
        errors << "Cannot read " << file_name << ": " << std::strerror(errno) << ".\n";
        return 1;
    }
    if (!output.flush()) {
        errors << "Cannot write the report to standard output.\n";
        return 1;
    }
    return 0;
}
