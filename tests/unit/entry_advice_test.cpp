/*
 * Checks the wording of the advice given after a refused entry, as tables of what was typed and
 * the exact sentence expected. comma_advice is given the number read and the text left behind it;
 * one_word_advice is given the whole line and the kind of answer asked for. A change of wording
 * has to be made here as well.
 */
#include "recorder/entry_advice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a refused entry advises to type: digits grouped by commas or spaces
// joined, a decimal comma as a point, words joined into one.
TEST(entry_advice, commas_group_thousands_or_mark_decimals)
{
    struct comma_case {
        std::string typed;
        std::string left_over;
        const char* field;
        std::string advice;
    };
    // Three digits after each comma read as grouping for an odometer or a cost, so "15" and ",510"
    // become 15510. For a fuel quantity both readings are offered, 40532 and 40.532. Any other
    // count of digits is taken as decimals, and text without a comma gets no advice.
    const std::vector<comma_case> cases{
        {"15", ",510", "odometer reading", "; digits are typed without a comma between them: type 15510"},
        {"1", ",234,567", "total cost", "; digits are typed without a comma between them: type 1234567"},
        {"40", ",532", "fuel quantity", "; type 40532 if the comma groups digits, 40.532 if it marks the decimals"},
        {"45", ",5", "fuel quantity", "; a number takes a decimal point, as in 45.5"},
        {"55", ",20", "total cost", "; a number takes a decimal point, as in 55.20"},
        {"15", ",5100", "odometer reading", "; a number takes a decimal point, as in 15.5100"},
        {"4.5", ",1", "total cost", "; a number takes a decimal point, not a comma"},
        {"55", "EUR", "total cost", ""},
    };
    for (const comma_case& each : cases) {
        EXPECT_EQ(comma_advice(each.typed, each.left_over, each.field), each.advice) << each.typed << each.left_over;
    }
}

TEST(entry_advice, words_of_one_answer_joined_as_they_were_meant)
{
    struct words_case {
        answer_kind kind;
        std::string line;
        std::string number;
        std::string advice;
    };
    // Groups of three digits after a whole number are joined; "50 60" is not grouped that way, so
    // both 5060 and 50.60 are offered. After "1.5", which already has its point, "000" is not
    // joined on.
    const std::vector<words_case> cases{
        {answer_kind::number, "12 500", "12", "a number is typed without spaces, such as 12500"},
        {answer_kind::number, "1 500 000", "1", "a number is typed without spaces, such as 1500000"},
        {answer_kind::number, "50 60", "50", "a number is one word, such as 5060 or 50.60"},
        {answer_kind::number, "1.5 000", "1.5", "a number is typed alone, such as 1.5"},
        {answer_kind::number, "28.5 litres", "28.5", "a number is typed alone, such as 28.5"},
        {answer_kind::date, "13 09 2025", "", "a date is one word, such as 13/09/2025"},
        {answer_kind::date, "13 / 09 / 2025", "", "a date is one word, such as 13/09/2025"},
        {answer_kind::date, "13 Sep 2025", "", "a date is one word, such as 13/09/2025"},
        {answer_kind::word, "Peugeot 308", "", "a car type is one word, such as Peugeot308 or Peugeot_308"},
    };
    for (const words_case& each : cases) {
        EXPECT_EQ(one_word_advice(each.kind, each.line, true, each.number), each.advice) << each.line;
    }
    // With false as the third argument the sentence ends before its example.
    EXPECT_EQ(one_word_advice(answer_kind::word, "Peugeot 308", false, ""), "a car type is one word");
    EXPECT_EQ(count_in_words(2) + " " + count_in_words(9) + " " + count_in_words(12), "two nine 12");
}
