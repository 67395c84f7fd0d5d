#include "report_options.hpp"

const std::string_view report_usage = "Usage: fuel_report [--each] [--tsv] [--chart FILE.svg] [RECORD_FILE]\n";

const std::string_view report_help =
    "Shows the fuel consumption and costs of each car type from the record file\n"
    "RECORD_FILE (ostrelin.txt in the current folder when none is named).\n"
    "The file is only read.\n"
    "\n"
    "  --each            one row per purchase instead of one per car type\n"
    "  --tsv             tab-separated values with a header row, figures in full\n"
    "  --chart FILE.svg  also draw litres per 100 km of each purchase as an SVG chart\n"
    "  --help            show this help\n";

std::optional<report_options> parse_report_options(const std::vector<std::string>& arguments, std::string& problem)
{
    report_options options;
    bool record_named = false;
    bool options_ended = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool is_option = !options_ended && argument.size() > 1 && argument.front() == '-';
        if (!is_option) {
            if (record_named) {
                problem = "only one record file can be read, not also " + argument;
                return std::nullopt;
            }
            options.record_path = argument;
            record_named = true;
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--each") {
            options.each = true;
        } else if (argument == "--tsv") {
            options.tsv = true;
        } else if (argument == "--chart") {
            if (index + 1 == arguments.size() || arguments[index + 1].empty()) {
                problem = "--chart needs the name of the SVG file to write";
                return std::nullopt;
            }
            options.chart_path = arguments[++index];
        } else if (argument.rfind("--chart=", 0) == 0 && argument.size() > 8) {
            options.chart_path = argument.substr(8);
        } else {
            problem = "unknown option " + argument;
            return std::nullopt;
        }
    }
    return options;
}
