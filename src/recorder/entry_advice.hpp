#pragma once

#include <string>
#include <string_view>

// What to type instead, where an entry could not be taken as typed.

// Where a number stopped at a comma (`left_over` starts with it, after the
// `typed` number of `field`): a comma before groups of three digits groups
// them ("15,510" is 15510); another is a decimal comma, and the number is
// shown as it would have been read ("45.5" for "45,5"). Litres are often
// shown to three decimals, so there both readings are given. Empty where
// no comma is to blame; else it starts with "; ".
std::string comma_advice(const std::string& typed, const std::string& left_over, const char* field);

// What an answer of several words at a keyboard was meant to be.
enum class answer_kind { date, word, number };

// Advice for an answer of several words, `line` (`whole` when it is not
// cut short): one word, such as the words joined as they were meant. A
// number's advice names `number`, the number read, where the words were
// not one number grouped.
std::string one_word_advice(answer_kind kind, std::string_view line, bool whole, const std::string& number);

// A count as a message says it: "two", "three", … "nine", then digits.
std::string count_in_words(std::size_t count);
