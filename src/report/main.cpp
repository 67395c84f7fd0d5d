#include "console/archive_folder.hpp"
#include "console/command_line_words.hpp"
#include "console/console_text.hpp"
#include "double_click.hpp"
#include "page_opener.hpp"
#include "report_options.hpp"
#include "report_run.hpp"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argument_count, char** arguments)
{
#ifdef _WIN32
    // A record file on standard input is read byte for byte, as a named one.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> given = command_line_words(argument_count, arguments);
    // Asked before the console's streams are set up, while standard input
    // is still the console's own.
    const desktop_start desktop = started_from_desktop_here(given);
    console_text console(std::cin, std::cout, std::cerr);
    if (const std::optional<archive_folder> archive = running_inside_an_archive()) {
        console.errors() << inside_an_archive_text("fuel_report", *archive) << '\n';
    }
    if (desktop != desktop_start::none) {
        if (desktop == desktop_start::double_click) {
            enter_record_folder();
        }
        const std::vector<std::string> record_paths =
            desktop == desktop_start::double_click ? std::vector<std::string>{default_record_path} : given;
        return run_from_desktop(record_paths, console.input(), console.output(), console.errors(), open_in_browser);
    }
    return run_report(given, console.input(), console.output(), console.errors());
}
