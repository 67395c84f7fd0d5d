#pragma once

#include "record_format/number_advice.hpp"

#include <string>
#include <string_view>

// What to type instead, where an entry could not be taken as typed.

// Where a number was typed with its unit ("30.2L", the unit left to the next
// entry) or its money ("€45.00"): to type the number alone, as the number
// it was meant to be. Empty where the word is no such thing; else it
// starts with "; ".
std::string unit_advice(const std::string& typed, std::string_view left_over);
std::string money_advice(std::string_view word);

// What an answer of several words at a keyboard was meant to be.
enum class answer_kind { date, word, number };

// Advice for an answer of several words, `line` (`whole` when it is not
// cut short): one word, such as the words joined as they were meant. A
// number's advice names `number`, the number read, where the words were
// not one number grouped.
std::string one_word_advice(answer_kind kind, std::string_view line, bool whole, const std::string& number);

// A count as a message says it: "two", "three", … "nine", then digits.
std::string count_in_words(std::size_t count);
