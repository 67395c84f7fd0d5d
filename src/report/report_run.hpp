#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// One run of the report: reads the record file the arguments name (never
// writing it), or `standard_input` when they name "-", writes the table or the values on `output`, the lines it
// skipped and why on `errors`, and the chart when asked. Returns the exit
// status: 0, also when lines were skipped; 1 when a file could not be read
// or written; 2 when the arguments are not understood.
int run_report(const std::vector<std::string>& arguments, std::istream& standard_input, std::ostream& output,
               std::ostream& errors);
