#pragma once

#include <string>
#include <string_view>

// The report names itself near the start of every file it writes (a page's
// generator line, a chart's first comment), so a later run knows that file
// for its own and may replace it, and leaves any other file alone.

// "fuel_report 1.0.0".
extern const std::string_view report_generator;

// The mark as a page's head carries it, and as a chart's first comment.
std::string page_generator_line();
std::string chart_generator_comment();

// Whether `head`, the first bytes of a file, carries the mark of a page or a
// chart of any version of the report, those from before the mark included.
bool carries_generator_mark(std::string_view head);
