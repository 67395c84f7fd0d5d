/*
 * Settles, before a purchase is asked for, whether the command line alone answers the run. A
 * returned 0 makes main exit with that status, while nullopt lets it go on to the dialogue. Help
 * is checked ahead of the version, and both ahead of the note about unread words, so either one
 * silences that note.
 */
#include "recorder/recorder_command_line.hpp"

#include "recorder/message_text.hpp"

#include <algorithm>
#include <ostream>

std::optional<int> answer_command_line(const std::vector<std::string>& arguments, const std::string& record_path,
                                       std::ostream& output, std::ostream& errors)
{
    // Matches whole words at any position: "notes.txt --help" shows the help.
    const auto given = [&arguments](const char* word) {
        return std::find(arguments.begin(), arguments.end(), word) != arguments.end();
    };
    // "/?" is Windows programs' own way to ask for help.
    if (given("--help") || given("-h") || given("/?")) {
        output << "Usage: fuel_recorder\n"
                  "\n"
                  "Asks for one fuel purchase (the date, the car type, the odometer reading in\n"
                  "kilometres, the litres bought and the total cost), shows it back and appends\n"
                  "it as one tab-separated line to ostrelin.txt in the current folder.\n"
                  "fuel_report shows what the file adds up to.\n"
                  "\n"
                  "  -h, --help  show this help (/? too)\n"
                  "  --version   show the version\n";
        return 0;
    }
    if (given("--version")) {
        // FUEL_RECORDER_VERSION must be a string literal, since it is joined to its neighbours at
        // compile time.
        output << "fuel_recorder " FUEL_RECORDER_VERSION "\n";
        return 0;
    }
    if (!arguments.empty()) {
        // Someone who named a file expects the purchase there.
        errors << "fuel_recorder reads no arguments, so \"" << shown_in_message(arguments.front()) << '"'
               << (arguments.size() > 1 ? " and the rest are" : " is") << " not used: the purchase goes to "
               << shown_in_message(record_path) << " in the current folder.\n"
               << std::flush;
    }
    return std::nullopt;
}
