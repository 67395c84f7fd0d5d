#include "double_click.hpp"

#include "console/file_path.hpp"
#include "console/terminal_text.hpp"
#include "report_options.hpp"
#include "report_run.hpp"
#include "writing/file_replacement.hpp"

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
    if (programs_on_console != 1 || !input_is_console || arguments.size() > 1) {
        return desktop_start::none;
    }
    if (arguments.empty()) {
        return desktop_start::double_click;
    }
    // Explorer hands on a dropped file's whole path; an option or "/?" is
    // a shortcut's or a person's.
    const std::string& argument = arguments.front();
    return argument.empty() || argument.front() == '-' || argument.front() == '/' ? desktop_start::none
                                                                                  : desktop_start::dropped_file;
}

desktop_start started_from_desktop_here(const std::vector<std::string>& arguments)
{
#ifdef _WIN32
    DWORD programs[2];
    const DWORD count = GetConsoleProcessList(programs, 2);
    DWORD mode = 0;
    const bool input_is_console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    return started_from_desktop(arguments, count, input_is_console);
#else
    return started_from_desktop(arguments, 0, false);
#endif
}

void enter_program_folder()
{
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) == name.size()) {
        name.resize(name.size() * 2);
    }
    name.resize(length);
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::path(name).parent_path(), ignored);
#endif
}

namespace {

// Where the page goes beside the record file: fuel_report.html, or where
// that is a file the report did not write (a person's own), the first of
// "fuel_report (2).html", "fuel_report (3).html"... that may be written,
// since a double-click cannot name another.
std::string page_beside(const std::filesystem::path& folder)
{
    constexpr int names_tried = 100;
    for (int number = 1; number <= names_tried; ++number) {
        const std::string name = number == 1 ? std::string(double_click_page_name)
                                             : "fuel_report (" + std::to_string(number) + ").html";
        std::string path = (folder / file_path(name)).u8string();
        if (refusal_to_replace(path, "page").empty()) {
            return path;
        }
    }
    // Refused when written, and said so.
    return (folder / file_path(double_click_page_name)).u8string();
}

}  // namespace

int run_from_desktop(const std::string& record_path, std::istream& input, std::ostream& output, std::ostream& errors,
                     const page_opener& open_page)
{
    std::error_code ignored;
    const std::filesystem::path record = file_path(record_path);
    const std::string folder =
        escape_for_terminal(std::filesystem::absolute(record, ignored).parent_path().u8string());
    int status = 1;
    if (!std::filesystem::exists(record, ignored)) {
        output << "There is no record file here yet: fuel_report looked for "
               << escape_for_terminal(record.filename().u8string()) << " in\n"
               << folder << ".\nfuel_recorder writes it there when it records the first purchase; start\n"
               << "fuel_recorder from this folder to record one.\n";
    } else {
        const std::string page = page_beside(record.parent_path());
        // Asked only once the page is written.
        bool written = false;
        bool opened = false;
        const page_opener opening = [&](const std::string& path) {
            written = true;
            std::string problem = open_page(path);
            opened = problem.empty();
            return problem;
        };
        status = run_report({"--html", page, "--open", "--", record_path}, input, output, errors, opening);
        output.flush();
        if (written) {
            const std::string name = escape_for_terminal(file_path(page).filename().u8string());
            output << "\nThe page with the tables and charts is " << name << " in\n"
                   << folder << (opened ? ";\nit opens in your browser.\n" : ";\nopen it in a browser to see it.\n");
            if (name != double_click_page_name) {
                output << "(" << double_click_page_name
                       << " there is a file fuel_report did not write, so it was left as it is.)\n";
            }
        }
    }
    output << "\nPress Enter to close this window.\n";
    output.flush();
    std::string ignored_line;
    std::getline(input, ignored_line);
    return status;
}
