#pragma once

#include "page_opener.hpp"

#include <cstddef>
#include <iosfwd>

// The report started by a double-click, as people start the recorder: in a
// console window of its own, which closes when the report ends.

// Whether that is how it started: no argument, and the console its own (no
// other program, such as a command prompt, on it) with typing at it.
bool started_by_double_click(std::size_t arguments, std::size_t programs_on_console, bool input_is_console);
// The same, asked of this system (on Windows; no other system starts a
// console program so).
bool started_by_double_click_here(std::size_t arguments);
// Makes the program's own folder the current one, where the recorder
// keeps the record file when it is started by a double-click too.
void enter_program_folder();

// The page's name beside the record file.
constexpr const char* double_click_page_name = "fuel_report.html";

// Reports on the record file in the current folder: the summary, the page
// written beside it and opened with `open_page`, and where the page is;
// without a record file, where it looked and what writes one. Then waits
// for Enter on `input`, so the window stays until the person has read it.
// Returns the report's exit status.
int run_from_double_click(std::istream& input, std::ostream& output, std::ostream& errors,
                          const page_opener& open_page);
