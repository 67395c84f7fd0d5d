#pragma once

#include "car_figures.hpp"
#include "line_problems.hpp"
#include "purchase_figures.hpp"
#include "record_line.hpp"

#include <optional>
#include <string>
#include <string_view>

// A word of the file in a message: quoted, escaped for a terminal, and cut
// to its first few dozen characters.
std::string quoted_word(std::string_view word);

// The kind of problem a purchase in question is counted as; none for a
// purchase not in question.
std::optional<problem_kind> slip_kind(purchase_note note);
// What its problem line says: what was seen and what the report did with
// it.
std::string slip_text(const stored_purchase& purchase, const purchase_figures& figures, const car_totals& totals);

// The short note --each shows beside a purchase; empty when nothing is in
// question and no stretch is bridged.
std::string slip_note(const purchase_figures& figures);
