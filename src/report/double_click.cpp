/*
 * Tells whether the program was started from the desktop, and if so runs the report for someone
 * who has only its window to read. The decision itself works on plain values; a thin function asks
 * Windows for them, and on other systems passes values that give none. The run reports on the
 * record files, says where the page went and waits for Enter. Folder and file names pass through
 * escape_for_terminal before they are printed.
 */
#include "double_click.hpp"

#include "console/file_path.hpp"
#include "console/terminal_text.hpp"
#include "page_place.hpp"
#include "report_options.hpp"
#include "report_run.hpp"
#include "writing/file_replacement.hpp"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

desktop_start started_from_desktop(const std::vector<std::string>& arguments, std::size_t programs_on_console,
                                   bool input_is_console)
{
    // A second program on the console, such as a command prompt, keeps the window open after the
    // report; with input from a file or pipe, nobody is there to press Enter.
    if (programs_on_console != 1 || !input_is_console) {
        return desktop_start::none;
    }
    if (arguments.empty()) {
        return desktop_start::double_click;
    }
    // Explorer hands on each dropped file's whole path; an option or "/?"
    // is a shortcut's or a person's.
    const bool all_paths = std::all_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return !argument.empty() && argument.front() != '-' && argument.front() != '/';
    });
    // One argument that is no path, an empty one included, makes the whole start none, even beside
    // real paths.
    return all_paths ? desktop_start::dropped_files : desktop_start::none;
}

desktop_start started_from_desktop_here(const std::vector<std::string>& arguments)
{
#ifdef _WIN32
    // Room for two is enough: the count returned may be larger than the array, and only exactly 1
    // matters. A failed call returns 0, which gives none too.
    DWORD programs[2];
    const DWORD count = GetConsoleProcessList(programs, 2);
    DWORD mode = 0;
    // GetConsoleMode fails on a file or a pipe, so its success is the answer and the mode itself
    // goes unused.
    const bool input_is_console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    return started_from_desktop(arguments, count, input_is_console);
#else
    return started_from_desktop(arguments, 0, false);
#endif
}

void enter_record_folder()
{
#ifdef _WIN32
    // A shortcut's "Start in" (or Win+R's folder) that holds the record
    // file is where the recorder writes it too.
    std::error_code held;
    if (std::filesystem::exists(file_path(default_record_path), held)) {
        return;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer's size means the path was cut short, so the buffer doubles
    // (260, then 520) and the call is repeated. A failure returns 0, which also ends the loop.
    while ((length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) == name.size()) {
        name.resize(name.size() * 2);
    }
    name.resize(length);
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::path(name).parent_path(), ignored);
#endif
}

int run_from_desktop(const std::vector<std::string>& record_paths, std::istream& input, std::ostream& output,
                     std::ostream& errors, const page_opener& open_page)
{
    std::error_code ignored;
    // Needs at least one path, as front() of an empty vector is undefined.
    const std::filesystem::path first = file_path(record_paths.front());
    const std::string folder = escape_for_terminal(std::filesystem::absolute(first, ignored).parent_path().u8string());
    int status = 1;
    // Only a single missing path is answered here, and status stays 1; several paths go to the
    // report even if some are missing.
    if (record_paths.size() == 1 && !std::filesystem::exists(first, ignored)) {
        output << "There is no record file here yet: fuel_report looked for "
               << escape_for_terminal(first.filename().u8string()) << " in\n"
               << folder << ".\nfuel_recorder writes it there when it records the first purchase; start\n"
               << "fuel_recorder from this folder to record one.\n";
    } else {
        report_options options;
        options.page_path = page_beside(first.parent_path());
        options.open_page = true;
        options.page_needs_a_purchase = true;
        options.record_paths = record_paths;
        // Asked only once the page is written.
        bool written = false;
        bool opened = false;
        // Holds references to this function's locals, so it must not be called after they are
        // gone. An empty text from open_page means the page opened.
        const page_opener opening = [&](const std::string& path) {
            written = true;
            std::string problem = open_page(path);
            opened = problem.empty();
            return problem;
        };
        status = report_with_options(options, input, output, errors, opening);
        output.flush();
        if (written) {
            const std::string name = escape_for_terminal(file_path(options.page_path).filename().u8string());
            output << "\nThe page with the tables and charts is " << name << " in\n"
                   << folder << (opened ? ";\nit opens in your browser.\n" : ";\nopen it in a browser to see it.\n");
            if (name != double_click_page_name) {
                output << "(" << double_click_page_name
                       << " there is a file fuel_report did not write, so it was left as it is.)\n";
            }
        } else if (status == 0) {
            // Else the lines above say why: nothing read, or the page
            // could not be written.
            output << "\nNo purchase to show, so no page was written.\n";
        }
    }
    output << "\nPress Enter to close this window.\n";
    // Without the flush the prompt could stay in the buffer while getline waits. At the end of
    // input getline returns at once.
    output.flush();
    std::string ignored_line;
    std::getline(input, ignored_line);
    return status;
}
