#include "console/archive_folder.hpp"
#include "console/command_line_words.hpp"
#include "console/terminal_text.hpp"
#include "console/console_text.hpp"
#include "recorder/console_dialogue.hpp"
#include "recorder/recorder_command_line.hpp"

#include <csignal>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>
#include <vector>

int main(int argument_count, char** arguments)
{
#ifdef SIGXFSZ
    // Past a file size limit, a write should fail and be cut back rather
    // than end the program with part of the line in the file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The program's own buffers instead of the C library's: entries are read
    // in blocks, and output still reaches the screen before each read, since
    // standard input stays tied to standard output.
    std::ios_base::sync_with_stdio(false);
    console_text console(std::cin, std::cout, std::cerr);
    const std::vector<std::string> given = command_line_words(argument_count, arguments);
    const std::string record_path = "ostrelin.txt";
    if (const std::optional<int> answered =
            answer_command_line(given, record_path, console.output(), console.errors())) {
        return *answered;
    }
    if (const std::optional<archive_folder> archive = running_inside_an_archive()) {
        // Before anything else: the purchase is stored there all the same,
        // and the line says where.
        std::error_code ignored;
        console.errors() << inside_an_archive_text("fuel_recorder", *archive) << " This run stores the purchase in "
                         << escape_for_terminal(std::filesystem::absolute(record_path, ignored).u8string()) << ".\n";
    }
    return run_dialogue(console.input(), console.output(), console.errors(), record_path,
                        console.input_is_keyboard() ? answer_source::keyboard : answer_source::piped);
}
