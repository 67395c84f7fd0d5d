/*
 * Turns the note a purchase was judged with into words: a problem kind to count it under, a full
 * sentence for its problem line, and a short remark to stand beside it. Each of the three goes
 * through the notes in a switch of its own, so a new note needs a case in all of them. They keep
 * no state; the sentences are built from the figures passed in, and the totals serve only to look
 * up the name of another car type.
 */
#include "slip_messages.hpp"

#include "figure_text.hpp"
#include "number_text_form.hpp"
#include "terminal_text.hpp"
#include "utf8_decoding.hpp"

std::string quoted_word(std::string_view word)
{
    // The cut comes before the escaping, so the limit applies to the word as typed and no escape
    // sequence is split. The ellipsis, written as its three UTF-8 bytes, is added only when
    // something was cut off.
    constexpr std::size_t longest_shown = 40;
    const std::size_t at = leading_characters_length(word, longest_shown);
    return '"' + escape_for_terminal(word.substr(0, at)) + (at < word.size() ? "\xE2\x80\xA6\"" : "\"");
}

// Several notes share a kind: a stretch that takes in other capitals counts as a fill not
// recorded, and litres swapped with cost as a price far off. A note that closes a stretch has no
// kind, though slip_note has words for it.
std::optional<problem_kind> slip_kind(purchase_note note)
{
    switch (note) {
    case purchase_note::none:
    case purchase_note::closes_a_stretch:
        return std::nullopt;
    case purchase_note::mistyped_reading:
        return problem_kind::mistyped_reading;
    case purchase_note::reading_not_above_previous:
        return problem_kind::reading_not_above_previous;
    case purchase_note::top_up:
        return problem_kind::top_up;
    case purchase_note::fill_not_recorded:
    case purchase_note::spans_other_capitals:
        return problem_kind::fill_not_recorded;
    case purchase_note::price_far_off:
    case purchase_note::litres_and_cost_swapped:
        return problem_kind::price_far_off;
    }
    // Reached only by a value that is none of the enumerators. Without a default label, a compiler
    // can warn when a new note has no case above.
    return std::nullopt;
}

namespace {

std::string on_line(double odometer, std::uint64_t line)
{
    return format_number(odometer) + " on line " + std::to_string(line);
}

constexpr std::string_view no_figure = "; this stretch has no consumption figure";

}  // namespace

std::string slip_text(const stored_purchase& purchase, const purchase_figures& figures, const car_totals& totals)
{
    // These phrases are built for every note, also those that do not use them. That is why the
    // distance falls back to 0: many purchases may have none, and their sentence does not mention
    // it.
    const std::string reading = "the odometer reading " + format_number(purchase.odometer);
    const std::string stretch = [&] {
        return "the " + format_number(figures.distance_km.value_or(0)) + " km since line " +
               std::to_string(figures.start_line);
    }();
    const std::string price = "the price per litre, " +
                              rounded_figure(purchase.total_cost / purchase.fuel_quantity, 2) +
                              ", is far from the car type's usual " + rounded_figure(figures.usual_price, 2);
    switch (figures.note) {
    case purchase_note::none:
    case purchase_note::closes_a_stretch:
        return {};
    case purchase_note::mistyped_reading:
        // A start line of 0 means there is no earlier reading to run from, so the sentence names
        // just the next one. Otherwise both neighbours are named and the fuel is carried into the
        // next figure.
        if (figures.start_line == 0) {
            return reading + ", the car type's first, is above the next one, " +
                   on_line(figures.next_odometer, figures.next_line) +
                   ", while the readings after it rise; it is set aside and the figures start from line " +
                   std::to_string(figures.next_line);
        }
        return reading + " is out of order with the readings around it, " +
               on_line(figures.start_odometer, figures.start_line) + " and " +
               on_line(figures.next_odometer, figures.next_line) + "; it is set aside, and the next figure runs from line " +
               std::to_string(figures.start_line) + " with this purchase's fuel";
    case purchase_note::reading_not_above_previous:
        return reading + " is not above the car type's previous one, " +
               on_line(figures.start_odometer, figures.start_line) + "; this purchase has no consumption figure";
    // What next_line points at depends on the note: here it is the fill that makes up for the
    // top-up, for a mistyped reading the reading that follows, and for other capitals the purchase
    // recorded under the other car type.
    case purchase_note::top_up:
        return "this purchase looks like a top-up: its figure is far below the car type's usual and the fill on "
               "line " +
               std::to_string(figures.next_line) + " makes up for it; its fuel counts in that fill's figure";
    case purchase_note::fill_not_recorded:
        return stretch + " are far more than usual for the fuel bought: a fill in between seems not recorded" +
               std::string(no_figure);
    // The index must be a place in totals.cars(), as it is used without a check. The name comes
    // from the file, so it is quoted and escaped.
    case purchase_note::spans_other_capitals:
        return stretch + " take in line " + std::to_string(figures.next_line) + ", a purchase of the car type " +
               quoted_word(totals.cars()[figures.other_car_index].car_type) + std::string(no_figure);
    case purchase_note::price_far_off:
        return price + "; the figures stay as typed";
    case purchase_note::litres_and_cost_swapped:
        return price + ", and the litres and the cost look typed the other way round; the figures stay as typed";
    }
    return {};
}

// The remarks that are a guess end in a question mark; those that state what the lines show do
// not.
std::string slip_note(const purchase_figures& figures)
{
    switch (figures.note) {
    case purchase_note::none:
        return {};
    case purchase_note::closes_a_stretch:
        return "stretch from line " + std::to_string(figures.start_line);
    case purchase_note::mistyped_reading:
        return "mistyped reading?";
    case purchase_note::reading_not_above_previous:
        return "reading not above the previous";
    case purchase_note::top_up:
        return "top-up?";
    case purchase_note::fill_not_recorded:
        return "fill not recorded?";
    case purchase_note::spans_other_capitals:
        return "line " + std::to_string(figures.next_line) + " in other capitals";
    case purchase_note::price_far_off:
        return "price far off?";
    case purchase_note::litres_and_cost_swapped:
        return "litres and cost swapped?";
    }
    return {};
}
