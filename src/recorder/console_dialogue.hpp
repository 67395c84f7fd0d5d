#pragma once

#include "recorder/record_file.hpp"

#include <functional>
#include <iosfwd>
#include <string>

// Where the answers come from. Typed at a keyboard, a line holds one
// answer: more words on it are a slip, and after a message the exit waits
// for presses of Enter on lines of their own. Through a pipe or from a
// file, the words are the answers in turn, however they are spread over
// lines.
enum class answer_source { piped, keyboard };

// One whole run: asks for the five values of a purchase on `output`, reads
// them from `input`, shows them back, appends the record line to the file at
// `record_path`, thanks the user and waits for Enter. When nothing could be
// recorded, says why in one line on `errors`, and shows a purchase typed
// whole as the line to add by hand. Returns the exit status: 0 when the
// line was recorded, 1 when not.
int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path,
                 answer_source source);

// Where a purchase's line goes: the record file (append_record), or what a
// test puts in its place.
using purchase_store = std::function<append_refusal(const purchase_entry& entry, std::ostream& notices)>;
int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path,
                 answer_source source, const purchase_store& store);
