#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The few words the recorder takes on its command line: --help (or -h, /?) and
// --version are answered on `output` instead of a purchase, with the exit
// status returned. Anything else is not read: one line on `errors` says so
// and where the purchase goes (`record_path`), and the run asks for a
// purchase as always: nothing is returned.
std::optional<int> answer_command_line(const std::vector<std::string>& arguments, const std::string& record_path,
                                       std::ostream& output, std::ostream& errors);
