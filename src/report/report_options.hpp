#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks of the report.
struct report_options {
    bool help = false;
    bool each = false;  // a row per purchase instead of per car type
    bool tsv = false;   // tab-separated values instead of an aligned table
    std::string chart_path;  // where to write the chart, or empty
    std::string record_path = "ostrelin.txt";
};

extern const std::string_view report_usage;
extern const std::string_view report_help;

// Reads the arguments (without the program's name). Returns nothing when
// they are not understood, with why in `problem`.
std::optional<report_options> parse_report_options(const std::vector<std::string>& arguments, std::string& problem);
