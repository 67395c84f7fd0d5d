#pragma once

#include "page_opener.hpp"
#include "page_place.hpp"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// The report started as people start a program on Windows, from Explorer,
// in a console window of its own which closes when the report ends: by a
// double-click, or by dropping record files onto it.
enum class desktop_start {
    none,           // from a command prompt, a script or another system
    double_click,   // no argument
    dropped_files,  // the arguments are the dropped files' paths
};

// How it started, from its arguments and the console: its own (no other
// program, such as a command prompt, on it) with typing at it.
desktop_start started_from_desktop(const std::vector<std::string>& arguments, std::size_t programs_on_console,
                                   bool input_is_console);
// The same, asked of this system (on Windows; no other system starts a
// console program so).
desktop_start started_from_desktop_here(const std::vector<std::string>& arguments);
// Makes the program's own folder the current one, where the recorder
// keeps the record file when it is started by a double-click too; unless
// the current folder holds the record file, as the "Start in" of a
// shortcut does, where the recorder writes it.
void enter_record_folder();

// Reports on the record files at `record_paths`, read as one log: the
// summary, the page written beside the first and opened with `open_page`,
// and where the page is; a log with no purchase writes no page, and says
// so; without the recorder's file, where it looked and what writes one.
// Then waits for Enter on `input`, so the window stays until the person has
// read it. Returns the report's exit status.
int run_from_desktop(const std::vector<std::string>& record_paths, std::istream& input, std::ostream& output,
                     std::ostream& errors, const page_opener& open_page);
