#pragma once

#include <iosfwd>
#include <string>

// One whole run: asks for the five values of a purchase on `output`, reads
// them from `input`, shows them back, appends the record line to the file at
// `record_path`, thanks the user and waits for Enter. When nothing could be
// recorded, says why in one line on `errors`. Returns the exit status: 0
// when the line was recorded, 1 when not.
int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path);
