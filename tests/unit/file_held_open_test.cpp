// The recorder while another program has the record file open and will
// not share it (a spreadsheet): at a keyboard each Enter tries again with
// the purchase kept as typed; giving up, or a pipe, shows the line that was
// not stored. The file is stood in for by a store that refuses a given
// number of times.
#include "recorder/console_dialogue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string typed = "13/09/15\nSedan\n870.5\n40\n55.20\n";
const std::string unstored_line = "13/09/15\tSedan\t870.5\t40\t55.2\n";
const std::string prompt = "Another program has ostrelin.txt open (a spreadsheet or editor?): close it and press "
                           "Enter to store this purchase, or press Enter twice to give up.\n";

struct held_open_case {
    const char* name;
    answer_source source;
    int refusals;        // how many tries find the file still open
    std::string enters;  // typed after the purchase
    int tries;           // how many times the line is offered to the file
    int status;
    bool prompted;
    bool line_shown;
};

class file_held_open : public testing::TestWithParam<held_open_case> {};

TEST_P(file_held_open, waits_for_enter_at_a_keyboard_and_never_loses_the_purchase)
{
    const held_open_case& row = GetParam();
    std::istringstream input(typed + row.enters);
    std::ostringstream output;
    std::ostringstream errors;
    int tries = 0;
    std::string stored;
    const int status = run_dialogue(input, output, errors, "ostrelin.txt", row.source,
                                    [&](const purchase_entry& entry, std::ostream& /*notices*/) -> append_refusal {
                                        if (++tries <= row.refusals) {
                                            return {"another program has ostrelin.txt open", true};
                                        }
                                        stored = entry.car_type;
                                        return {};
                                    });
    const std::string shown = errors.str();
    EXPECT_EQ(status, row.status) << shown;
    EXPECT_EQ(tries, row.tries) << shown;
    EXPECT_EQ(shown.find(prompt) != std::string::npos, row.prompted) << shown;
    EXPECT_EQ(shown.find("Nothing was recorded: another program has ostrelin.txt open.\n") != std::string::npos,
              row.status == 1)
        << shown;
    EXPECT_EQ(shown.find(unstored_line) != std::string::npos, row.line_shown) << shown;
    EXPECT_EQ(stored, row.status == 0 ? "Sedan" : "") << shown;
}

INSTANTIATE_TEST_SUITE_P(
    runs, file_held_open,
    testing::Values(
        held_open_case{"closed_before_the_first_enter", answer_source::keyboard, 1, "\n\n\n", 2, 0, true, false},
        held_open_case{"closed_before_the_second_enter", answer_source::keyboard, 2, "\n\n\n\n", 3, 0, true, false},
        held_open_case{"enter_twice_gives_up", answer_source::keyboard, 9, "\n\n\n\n", 3, 1, true, true},
        held_open_case{"the_keyboard_ends", answer_source::keyboard, 9, "", 1, 1, true, true},
        held_open_case{"piped_input_never_waits", answer_source::piped, 9, "\n\n", 1, 1, false, true}),
    [](const testing::TestParamInfo<held_open_case>& row) { return std::string(row.param.name); });

}  // namespace
