#pragma once

#include "page_opener.hpp"
#include "report_options.hpp"

#include <iosfwd>
#include <string>
#include <vector>

// One run of the report: reads the record files the arguments name, one
// after the other as one log (never writing them), or `standard_input` for
// "-", writes the table or the values on `output`, the lines it skipped and
// why on `errors`, and the chart and the page when asked, opening the page
// with `open_page` when asked. Returns the exit status: 0, also when lines
// were skipped; 1 when a file could not be read or written; 2 when the
// arguments are not understood or an output would replace a file the
// report did not write.
int run_report(const std::vector<std::string>& arguments, std::istream& standard_input, std::ostream& output,
               std::ostream& errors, const page_opener& open_page = open_in_browser);
// The same run, its arguments read.
int report_with_options(report_options options, std::istream& standard_input, std::ostream& output,
                        std::ostream& errors, const page_opener& open_page = open_in_browser);
