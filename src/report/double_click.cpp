#include "double_click.hpp"

#include "report_options.hpp"
#include "report_run.hpp"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

bool started_by_double_click(std::size_t arguments, std::size_t programs_on_console, bool input_is_console)
{
    return arguments == 0 && programs_on_console == 1 && input_is_console;
}

bool started_by_double_click_here(std::size_t arguments)
{
#ifdef _WIN32
    DWORD programs[2];
    const DWORD count = GetConsoleProcessList(programs, 2);
    DWORD mode = 0;
    const bool input_is_console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    return started_by_double_click(arguments, count, input_is_console);
#else
    return started_by_double_click(arguments, 0, false);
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

int run_from_double_click(std::istream& input, std::ostream& output, std::ostream& errors,
                          const page_opener& open_page)
{
    std::error_code ignored;
    const std::string folder = std::filesystem::current_path(ignored).u8string();
    int status = 1;
    if (!std::filesystem::exists(default_record_path, ignored)) {
        output << "There is no record file here yet: fuel_report looked for " << default_record_path << " in\n"
               << folder << ".\nfuel_recorder writes it there when it records the first purchase; start\n"
               << "fuel_recorder from this folder to record one.\n";
    } else {
        // Asked only once the page is written.
        bool written = false;
        bool opened = false;
        const page_opener opening = [&](const std::string& path) {
            written = true;
            std::string problem = open_page(path);
            opened = problem.empty();
            return problem;
        };
        status = run_report({"--html", double_click_page_name, "--open", default_record_path}, input, output, errors,
                            opening);
        output.flush();
        if (written) {
            output << "\nThe page with the tables and charts is " << double_click_page_name << " in\n"
                   << folder << (opened ? ";\nit opens in your browser.\n" : ";\nopen it in a browser to see it.\n");
        }
    }
    output << "\nPress Enter to close this window.\n";
    output.flush();
    std::string ignored_line;
    std::getline(input, ignored_line);
    return status;
}
