/*
 * Turns what the figures found about a purchase, a car type or a whole file into English sentences
 * and short notes. slip_kind, slip_text and slip_note read the same purchase_figures, where a
 * mending and a note are separate: the kind and the sentence let a mending win over the note,
 * while the short note shows both. Numbers pass through shown_numbers, which turns stored
 * kilometres and litres into the units of the outputs, and other lines are named through
 * line_words. The functions hold no state and write nothing; they return text, which is empty
 * where a purchase has nothing to tell.
 */
#include "writing/problem_text.hpp"

#include "console/terminal_text.hpp"
#include "record_format/number_text_form.hpp"
#include "record_format/utf8_decoding.hpp"
#include "slip_rules/letter_case.hpp"
#include "writing/figure_text.hpp"
#include "writing/unit_words.hpp"

#include <array>
#include <cmath>
#include <utility>

std::string line_words::operator()(std::uint64_t line) const
{
    // Without places, or with a single file, the number is used as it stands. With several files
    // the number runs through all of them, and is turned into the line of its own file below.
    if (places == nullptr || places->files() < 2) {
        return "line " + std::to_string(line);
    }
    const std::size_t file = places->file_of(line);
    // The file is named only when it differs from that of own_line, so own_line has to be set to
    // the line the message is about before other lines are worded.
    return "line " + std::to_string(places->line_in_file(line)) +
           (file == places->file_of(own_line) ? "" : " of " + file_name_text(places->name(file)));
}

std::string file_name_text(const std::string& name)
{
    return name == "-" ? "<stdin>" : escape_for_terminal(name);
}

// Meant for a purchase in question: one with no mending and the note none or closes_a_stretch also
// ends at price_far_off, so the caller has to leave such purchases out before counting.
problem_kind slip_kind(const purchase_figures& figures)
{
    // A mending decides the kind before the note is looked at, so a purchase is counted under one
    // kind even where it carries both.
    switch (figures.mending) {
    case purchase_mending::none:
        break;
    case purchase_mending::reading_scaled:
        return problem_kind::mistyped_reading;
    // All three of these show themselves by a price far from the usual, whichever field was typed
    // wrong, so they share one kind.
    case purchase_mending::litres_and_cost_swapped:
    case purchase_mending::cost_scaled:
    case purchase_mending::litres_scaled:
        return problem_kind::price_far_off;
    }
    switch (figures.note) {
    case purchase_note::none:
    case purchase_note::closes_a_stretch:
    case purchase_note::price_far_off:
        break;
    case purchase_note::mistyped_reading:
        return problem_kind::mistyped_reading;
    case purchase_note::reading_not_above_previous:
        return problem_kind::reading_not_above_previous;
    case purchase_note::top_up:
        return problem_kind::top_up;
    case purchase_note::fill_not_recorded:
        return problem_kind::fill_not_recorded;
    case purchase_note::recorded_twice:
        return problem_kind::recorded_twice;
    case purchase_note::figure_far_off:
        return problem_kind::figure_far_off;
    }
    return problem_kind::price_far_off;
}

namespace {

// Money to the hundredth; a price of fuel next to none (1e-320 litres) is
// past any number, and said so.
std::string amount_text(double value)
{
    return std::isfinite(value) ? rounded_figure(value, 2) : std::string("too large to count");
}

// Readings, distances, fuel and prices as a message gives them: in the
// units of the outputs, as the person reads the file's numbers; fuel sold
// by the kilogram in kilograms.
struct shown_numbers {
    // Held by reference, so the units have to outlive this object; the functions here make it as a
    // local from their own parameter.
    const measure_units& units;
    bool by_weight = false;

    std::string reading(double kilometres) const { return format_number(distance_in(units, kilometres)); }
    // A difference of readings, as the trips it sums were typed.
    std::string distance(double kilometres) const
    {
        // Subtracting doubles leaves digits nobody typed, as 0.3 - 0.1 gives 0.19999999999999998,
        // so the noise is taken off before the number is written.
        return format_number(without_noise(distance_in(units, kilometres)));
    }
    std::string distance_unit() const { return std::string(words_of(units).distance); }
    std::string fuel(double litres) const
    {
        // For fuel sold by weight the parameter holds kilograms despite its name, and is written
        // without conversion, whatever unit of volume the outputs use. The price follows the same
        // rule.
        return format_number(by_weight ? litres : volume_in(units, litres));
    }
    std::string fuel_unit() const { return by_weight ? "kg" : std::string(words_of(units).volume); }
    std::string price(double per_litre) const
    {
        return amount_text(by_weight ? per_litre : *price_in(units, per_litre));
    }
    std::string per_fuel() const { return by_weight ? "kilogram" : std::string(words_of(units).volume_singular); }
};

std::string on_line(double odometer, const std::string& line, const shown_numbers& shown)
{
    return shown.reading(odometer) + " on " + line;
}

constexpr std::string_view no_figure = "; this stretch has no consumption figure";

// Why a reading was set aside (or mended): out of order with the readings
// around it, splitting the fuel between them unevenly, or making a stretch
// longer than three tanks drive.
std::string reading_problem(double reading, const purchase_figures& figures, const line_words& lines,
                            const shown_numbers& shown)
{
    // A next_line of 0 means that no reading follows, and then only the one before can be broken.
    // Between 1000 and 1500, a reading of 1400 is in order and 14000 is not; with nothing after
    // it, 14000 is in order and is questioned for its length instead.
    const bool in_order =
        reading > figures.start_odometer && (figures.next_line == 0 || reading < figures.next_odometer);
    if (!in_order) {
        return "is out of order with the readings around it, " +
               on_line(figures.start_odometer, lines(figures.start_line), shown) + " and " +
               on_line(figures.next_odometer, lines(figures.next_line), shown);
    }
    // The reading is in order from here on. With a reading after it, the fault lies in how it
    // divides the fuel between two stretches; with none, only the length of the last stretch is
    // left as the reason.
    if (figures.next_line != 0) {
        return "lies between the readings around it, " +
               on_line(figures.start_odometer, lines(figures.start_line), shown) + " and " +
               on_line(figures.next_odometer, lines(figures.next_line), shown) +
               ", but the stretches before and after it read far from the car type's usual, one below and one "
               "above, while the two together are usual";
    }
    return "makes the stretch since " + on_line(figures.start_odometer, lines(figures.start_line), shown) + " " +
           shown.reading(reading - figures.start_odometer) + " " + shown.distance_unit() +
           " long, more than three tanks drive at the car type's usual figure";
}

// A reading of a sheet of trips is a sum the file does not hold: its slip
// is named by the distances typed.
std::string trip_text(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                      const shown_numbers& shown)
{
    // The odometer of such a purchase is a running sum, so the distance typed is found again by
    // subtraction: sums of 1000 and 1450 give back a trip of 450. The start has to be a real
    // earlier purchase, which slip_text checks before it calls this.
    const std::string since = "the " + shown.distance(purchase.odometer - figures.start_odometer) + " " +
                              shown.distance_unit() + " since " + lines(figures.start_line);
    if (figures.note == purchase_note::reading_not_above_previous) {
        return since + " add no distance; this purchase has no consumption figure";
    }
    // A later purchase lets the two trips be joined into one stretch, and both distances are
    // shown. Without one there is nothing to join with, and the trip is set aside.
    if (figures.next_line != 0) {
        return since + " and the " + shown.distance(figures.next_odometer - purchase.odometer) + " " +
               shown.distance_unit() + " on " + lines(figures.next_line) +
               " read far from the car type's usual, one below and one above, while the two together are usual; "
               "they are taken as one stretch, from " +
               lines(figures.start_line);
    }
    return since + " make a stretch longer than three tanks drive at the car type's usual figure; they are set "
                   "aside, and not driven";
}

// Ends without punctuation, since the callers go on with the sentence. Both prices are given per
// stored unit, litre or kilogram, and converted here together so that they can be compared.
std::string price_text(double price, double usual, const shown_numbers& shown)
{
    return "the price per " + shown.per_fuel() + ", " + shown.price(price) + ", is far from the car type's usual " +
           shown.price(usual);
}

// The typed field that a mending took otherwise, and as what.
std::pair<std::string, std::string> mended_field(const stored_purchase& purchase, const purchase_figures& figures,
                                                 const shown_numbers& shown)
{
    // typed_value keeps what the file says, while the purchase already holds the value taken. Only
    // the typed text names its field, so the pair reads "cost 600" and "60". A swap changes two
    // fields and has no single typed value: it gives two empty texts, and callers word it
    // themselves.
    switch (figures.mending) {
    case purchase_mending::cost_scaled:
        return {"cost " + format_number(figures.typed_value), format_number(purchase.total_cost)};
    case purchase_mending::litres_scaled:
        return {shown.fuel_unit() + " " + shown.fuel(figures.typed_value), shown.fuel(purchase.fuel_quantity)};
    case purchase_mending::reading_scaled:
        return {"reading " + shown.reading(figures.typed_value), shown.reading(purchase.odometer)};
    case purchase_mending::none:
    case purchase_mending::litres_and_cost_swapped:
        break;
    }
    return {};
}

std::string mending_text(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                         const shown_numbers& shown)
{
    // Asked for before the kind of mending is known; for none and for a swap both texts are empty,
    // and those cases do not use them.
    const auto [typed, taken] = mended_field(purchase, figures, shown);
    switch (figures.mending) {
    case purchase_mending::none:
        return {};
    // The price quoted is the one typed, not the one taken. With 70 litres typed at a cost of 40,
    // the purchase now holds 40 litres and a cost of 70, and fuel over cost gives 40 / 70, about
    // 0.57, which is the typed cost over the typed litres.
    case purchase_mending::litres_and_cost_swapped:
        // Taken swapped: the litres are the cost as typed.
        return price_text(purchase.fuel_quantity / purchase.total_cost, figures.usual_price, shown) + ": the " +
               shown.fuel_unit() + " and the cost look typed the other way round, and are taken swapped";
    // The typed cost goes over the quantity, which was not changed: 600 typed for 40 litres shows
    // a price of 15, even though the purchase now holds 60.
    case purchase_mending::cost_scaled:
        return price_text(figures.typed_value / purchase.fuel_quantity, figures.usual_price, shown) + ": the " +
               typed + " looks like " + taken + ", and is taken so";
    // Here the typed quantity is the divisor and the cost is as recorded: 400 litres typed for 60
    // shows a price of 0.15, though 40 litres are taken.
    case purchase_mending::litres_scaled:
        return price_text(purchase.total_cost / figures.typed_value, figures.usual_price, shown) + ": the " + typed +
               " look like " + taken + ", and are taken so";
    // The typed reading is the one explained. The purchase holds the mended reading, which would
    // be measured against its neighbours as if it had been the one in question.
    case purchase_mending::reading_scaled:
        return "the odometer reading " + shown.reading(figures.typed_value) + " " +
               reading_problem(figures.typed_value, figures, lines, shown) + "; it looks like " + taken +
               ", and is taken so";
    }
    return {};
}

}  // namespace

// The cases are tried in order: a mending first, then a slip of a typed trip, then the note. The
// note of a mended purchase is therefore not told here. A purchase that is unmended and has no
// slip gives an empty text.
std::string slip_text(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                      const measure_units& units)
{
    const shown_numbers shown{units, purchase.by_weight};
    if (figures.mending != purchase_mending::none) {
        return mending_text(purchase, figures, lines, shown);
    }
    // A start_line of 0 means there is no earlier purchase to subtract from, so even a typed trip
    // is then described by its reading.
    const bool trip = purchase.form == reading_form::trip && figures.start_line != 0;
    if (trip && (figures.note == purchase_note::mistyped_reading ||
                 figures.note == purchase_note::reading_not_above_previous)) {
        return trip_text(purchase, figures, lines, shown);
    }
    const std::string reading = "the odometer reading " + shown.reading(purchase.odometer);
    switch (figures.note) {
    case purchase_note::none:
    case purchase_note::closes_a_stretch:
        return {};
    case purchase_note::mistyped_reading:
        // A first reading has nothing before it and can only be judged by what follows, so the
        // message names the next line alone and moves the start of the figures there.
        if (figures.start_line == 0) {
            return reading + ", the car type's first, is above the next one, " +
                   on_line(figures.next_odometer, lines(figures.next_line), shown) +
                   ", while the readings after it rise; it is set aside and the figures start from " +
                   lines(figures.next_line);
        }
        // With no later reading the stretch cannot be carried on to a next fill, so the message
        // says that its distance is left out.
        if (figures.next_line == 0) {
            return reading + " " + reading_problem(purchase.odometer, figures, lines, shown) +
                   "; it is set aside, and its " +
                   (units.distance == distance_unit::km ? "kilometres" : "miles") + " are not driven";
        }
        // Covers both a reading out of order and one that divides the fuel unevenly;
        // reading_problem chooses the words. Either way the stretch stays open at its start, and
        // the fuel bought here goes into the next figure.
        return reading + " " + reading_problem(purchase.odometer, figures, lines, shown) +
               "; it is set aside, and the next figure runs from " + lines(figures.start_line) +
               " with this purchase's fuel";
    case purchase_note::reading_not_above_previous:
        return reading + " is not above the car type's previous one, " +
               on_line(figures.start_odometer, lines(figures.start_line), shown) +
               "; this purchase has no consumption figure";
    // next_line is here the fill that evens out the low figure, not merely the line that follows.
    case purchase_note::top_up:
        return "this purchase looks like a top-up: its figure is below the car type's usual and the fill on " +
               lines(figures.next_line) + " makes up for it; its fuel counts in that fill's figure";
    // The distance is optional, and a missing one is written as 0.
    case purchase_note::fill_not_recorded:
        return "the " + shown.reading(figures.distance_km.value_or(0)) + " " + shown.distance_unit() + " since " +
               lines(figures.start_line) +
               " took far less fuel than usual, and no fill after makes up for it: a fill in between seems not "
               "recorded" +
               std::string(no_figure);
    // Reached only when no mending was made, so the message cannot tell which of cost and quantity
    // is wrong and names both.
    case purchase_note::price_far_off: {
        const double litres = purchase.fuel_quantity;
        const std::string fuel = shown.fuel_unit();
        const std::string prices = "the prices per " + shown.per_fuel();
        // The stored quantity times the stored usual price needs no conversion, as both are per
        // litre or both per kilogram: 40 litres at 1.5 cost about 60. The longer ending is for a
        // purchase that closes a stretch left out of the consumption as well; otherwise only the
        // price is dropped.
        return price_text(purchase.total_cost / litres, figures.usual_price, shown) +
               " and from the purchases after it: the cost " + format_number(purchase.total_cost) + " or the " +
               fuel + " " + shown.fuel(litres) + " look wrong (" + shown.fuel(litres) + " " + fuel +
               " at the usual price cost about " + amount_text(litres * figures.usual_price) +
               (figures.distance_km && !figures.in_consumption
                    ? "); the " + fuel + " put its stretch far from the car type's usual figure too, so this price "
                      "is left out of " + prices + " and the stretch since " +
                          lines(figures.start_line) + " has no consumption figure"
                    : "); this price is left out of " + prices);
    }
    // start_line holds the line of the purchase this one repeats, not the start of a stretch.
    case purchase_note::recorded_twice:
        return "this purchase is " + lines(figures.start_line) + " again (the same reading, " + shown.fuel_unit() +
               " and cost); it is counted once";
    case purchase_note::figure_far_off: {
        // The usual figure is fuel per 100 km, so both sides are scaled instead of dividing, which
        // also copes with a distance of 0. At a usual 7 over 500 km the right side is 3500: 60
        // litres give 6000 and are more, 20 litres give 2000 and are less. The answer also picks
        // the likely causes named below.
        const bool more = 100 * purchase.fuel_quantity > figures.usual_figure * figures.distance_km.value_or(0);
        return "the " + shown.fuel(purchase.fuel_quantity) + " " + shown.fuel_unit() + " over the " +
               shown.distance(figures.distance_km.value_or(0)) + " " + shown.distance_unit() + " since " +
               lines(figures.start_line) + " are far " + (more ? "more" : "less") +
               " than the car type's few purchases usually take (" +
               (more ? "a fill before not to full" : "a fill not to full, a fill not recorded") +
               " or a number typed wrong: too few purchases tell which); it is counted as recorded";
    }
    }
    return {};
}

// Joins up to three parts in a fixed order: the mending, the owner's mark, then the note. A
// partial fill that looks like a top-up reads "partial fill; top-up?". Unlike slip_text, a mending
// does not hide the note.
std::string slip_note(const stored_purchase& purchase, const purchase_figures& figures, const line_words& lines,
                      const measure_units& units)
{
    std::string note;
    switch (figures.note) {
    case purchase_note::none:
        break;
    // Not a slip, so it carries no question mark; it tells where the figure starts when the
    // stretch reaches back over other purchases.
    case purchase_note::closes_a_stretch:
        note = "stretch from " + lines(figures.start_line);
        break;
    case purchase_note::mistyped_reading:
        note = purchase.form == reading_form::trip ? "mistyped trip?" : "mistyped reading?";
        break;
    case purchase_note::reading_not_above_previous:
        note = "reading not above the previous";
        break;
    case purchase_note::top_up:
        note = "top-up?";
        break;
    case purchase_note::fill_not_recorded:
        note = "fill not recorded?";
        break;
    case purchase_note::price_far_off:
        note = "price far off?";
        break;
    case purchase_note::recorded_twice:
        note = "recorded twice?";
        break;
    case purchase_note::figure_far_off:
        note = "figure far off?";
        break;
    }
    // The owner's own mark, as another app recorded it.
    const std::string_view mark = purchase.fill == fill_mark::partial        ? "partial fill"
                                  : purchase.fill == fill_mark::after_missed ? "after a missed fill"
                                  : purchase.fill == fill_mark::reset        ? "reset"
                                                                             : "";
    // The separator is added only when there is a note to follow, so a mark alone stands without a
    // trailing semicolon.
    if (!mark.empty()) {
        note = note.empty() ? std::string(mark) : std::string(mark) + "; " + note;
    }
    std::string mended;
    const shown_numbers shown{units, purchase.by_weight};
    // Worded apart because mended_field gives empty texts for a swap, which would leave only "
    // taken as ".
    if (figures.mending == purchase_mending::litres_and_cost_swapped) {
        mended = shown.fuel_unit() + " and cost swapped";
    } else if (figures.mending != purchase_mending::none) {
        const auto [typed, taken] = mended_field(purchase, figures, shown);
        mended = typed + " taken as " + taken;
    }
    // Any of the parts may be empty: a mended cost alone gives "cost 600 taken as 60", and with
    // nothing to tell the result is empty.
    return mended.empty() ? note : note.empty() ? mended : mended + "; " + note;
}

// The words "counted below" rely on the caller counting the further lines under
// comma_separated_line, which counted_problems_text words as "3 more lines like it skipped as
// comma-separated".
std::string comma_separated_text()
{
    return "skipped: the line holds commas and no tab, as a comma-separated file does, while a record line is "
           "five fields separated by tabs (date, car type, odometer reading, litres, cost); lines like it are "
           "counted below (a fuel log in a sheet of your own is read by its header row, or by --column where it has "
           "none)";
}

// Relies in the same way on later lines being counted, under spaces_for_tabs.
std::string spaces_for_tabs_text()
{
    return "skipped: the fields of a record line are separated by tabs, and this line has spaces in their place (as "
           "an editor that turns tabs into spaces leaves it); put a tab between the date, car type, odometer "
           "reading, litres and cost; lines like it are counted below";
}

std::string unread_date_text(std::string_view date, date_problem problem, bool reads_month_first)
{
    const std::string what = "the date " + quoted_value(date) +
                             (problem == date_problem::no_such_day ? " is not a day of the calendar"
                                                                   : " is not a date the report reads");
    // The added words continue the sentence about a day not in the calendar: a day of 12 with a
    // month of 31 is no date read day first, but is one read month first. The advice is
    // conditional, since one such date does not settle the order for the file.
    if (reads_month_first) {
        return what + " read day first, but is one read month first: if the file's dates are typed month first, "
                      "--dates mdy reads them; this purchase is in no period";
    }
    return what + "; this purchase is in no period";
}

std::string unread_date_form_text(std::string_view date, std::uint64_t rows, std::string_view column,
                                  std::uint64_t first_line)
{
    std::string text = "the dates of " + std::to_string(rows) + " rows";
    // An empty column name means there is none to give, and the message then speaks of the rows
    // alone.
    if (!column.empty()) {
        text += " of column " + quoted_name(column);
    }
    return text + " are in no form the report reads (as " + quoted_value(date) + " on line " +
           std::to_string(first_line) + "); those purchases are in no period";
}

std::string car_type_not_utf8_text(std::string_view car_type)
{
    return "the car type " + quoted_name(car_type) +
           " is not UTF-8; --code-page reads such words in the code page they were typed in, such as 850 or 1252";
}

std::string read_in_assumed_code_page_text(std::string_view word, int code_page)
{
    return quoted_name(word) + " and every other word that is not UTF-8 are read in code page " +
           std::to_string(code_page) +
           ", as Windows saves a plain CSV; --code-page reads them in the code page they were typed in, such as 850 "
           "or 1250";
}

// Takes for granted that the pair was already found to be alike, and only chooses the words for
// the difference. "Red Van" and "red van" match in small letters and differ in capitals; "Red_Van"
// and "red van" still differ there, so the underscore is mentioned too.
std::string other_capitals_text(const capitals_pair& pair)
{
    const auto purchases = [](std::uint64_t count) {
        return std::to_string(count) + (count == 1 ? " purchase" : " purchases");
    };
    return "the car type " + quoted_name(pair.rarer) + " (" + purchases(pair.rarer_purchases) + ") differs from " +
           quoted_name(pair.usual) + " (" + purchases(pair.usual_purchases) + ") only in " +
           (small_letters(pair.rarer) == small_letters(pair.usual) ? "capitals" : "capitals and spaces written as _") +
           "; " +
           (pair.counted_together ? "both are counted as " + quoted_name(pair.counted_as)
                                  : std::string("they are counted apart, so one of them may need mending"));
}

std::string typed_another_way_text(const car_type_typed_another_way& stray, const line_words& lines,
                                   const measure_units& units)
{
    // by_weight stays false, which does not matter here because only readings are written, never
    // fuel or prices.
    const shown_numbers shown{units};
    const std::string around = on_line(stray.reading_before, lines(stray.line_before), shown) + " and " +
                               on_line(stray.reading_after, lines(stray.line_after), shown);
    // With one purchase the two readings enclose it; with several they enclose only the first, and
    // the wording changes to say so.
    return "the car type " + quoted_name(stray.typed) + " (" +
           (stray.purchases == 1 ? std::string("1 purchase") : std::to_string(stray.purchases) + " purchases") +
           ") looks like " + quoted_name(stray.alike) + " typed another way: " +
           (stray.purchases == 1 ? "its reading lies between two of that car type's, "
                                 : "its readings lie among that car type's, the first between ") +
           around + "; " +
           (stray.counted_together ? "both are counted as " + quoted_name(stray.alike)
                                   : std::string("they are counted apart, so one of them may need mending"));
}

// Both names go in as they come; file_name_text and line_words are what give them their form.
std::string file_copied_text(std::uint64_t purchases, const std::string& original_file,
                             const std::string& original_line)
{
    return "every one of this file's " + std::to_string(purchases) + (purchases == 1 ? " purchase" : " purchases") +
           " is one of " + original_file + " again (the first is " + original_line +
           "), as in a copy of it; each is counted once";
}

std::string thousands_point_text(std::string_view car_type, const exact_decimal& first_reading)
{
    // 45800 units at scale 3 are typed 45.800, and meant as 45800.
    const std::string units = std::to_string(first_reading.units);
    // The point is put in by hand to keep the zeros as typed: going through a double would turn
    // 45.800 into 45.8. With three digits or fewer there is nothing to stand before the point, so
    // 800 units are written as a plain number, below one.
    const std::string typed = units.size() > 3 ? units.substr(0, units.size() - 3) + "." + units.substr(units.size() - 3)
                                               : format_number(nearest_double(first_reading));
    return "the readings of the car type " + quoted_name(car_type) + " look typed with a point for thousands (" +
           typed + " for " + units + "): every stretch burns more than any road vehicle, so it shows no "
           "consumption figure; type readings whole, as " + units;
}

std::string never_marked_full_text(std::string_view car_type)
{
    return "no purchase of the car type " + quoted_name(car_type) +
           " is marked as a full fill, so no stretch between full fills can be told: its figure is all the fuel "
           "bought after its first purchase over the distance from its first reading to its last";
}

namespace {

// How many times their median a spread spans; past a thousand (a median
// of nought spans infinitely many), only that.
std::string times_the_median(double spread)
{
    // An infinite spread fails this comparison, so it gets the words and is never handed on to be
    // rounded.
    return (spread < 1000 ? rounded_figure(spread, 2) : std::string("more than 1000")) + " times their median";
}

}  // namespace

std::string taken_as_recorded_text(std::string_view car_type, const too_wide_spread& spread)
{
    // Without a spread of figures the prices are the only cause, and a missing price spread would
    // be written as 0. Past this block the figures are known to be present, and the prices are an
    // addition.
    if (!spread.figures) {
        return "the prices of the car type " + quoted_name(car_type) +
               " are taken as recorded: they jump too widely from one purchase to the next for a slip to stand out "
               "(the middle half of the steps between its first prices spans " +
               times_the_median(spread.prices.value_or(0)) + ")";
    }
    std::string text = "the car type " + quoted_name(car_type) +
                       " is taken as recorded: its figures spread too widely for a slip to stand out (the middle "
                       "half of its first figures spans " +
                       times_the_median(*spread.figures) + ")";
    if (spread.prices) {
        text += ", and so do the steps between its prices (" + times_the_median(*spread.prices) + ")";
    }
    return text;
}

std::string slips_outside_range_text(std::uint64_t count)
{
    return count == 1 ? std::string("1 slip lies outside the dates asked for and is not named, as its purchase is not "
                                    "counted")
                      : std::to_string(count) +
                            " slips lie outside the dates asked for and are not named, as their purchases are not "
                            "counted";
}

std::string counted_problems_text(problem_kind kind, std::uint64_t count)
{
    // Looked up by the value of the kind, so the rows have to stand in the order of problem_kind:
    // price_far_off is 7 and finds the eighth row. A new kind needs its row at the same place and
    // a larger problem_kinds; a row left out at the end would give empty words.
    constexpr std::array<std::pair<std::string_view, std::string_view>, problem_kinds> kinds{{
        {"line skipped", "lines skipped"},
        {"reading not above the car type's previous one", "readings not above the car type's previous one"},
        {"date not read, its purchase in no period", "dates not read, their purchases in no period"},
        {"car type not UTF-8", "car types not UTF-8"},
        {"reading out of order, set aside or mended", "readings out of order, set aside or mended"},
        {"top-up", "top-ups"},
        {"fill not recorded", "fills not recorded"},
        {"price far off, mended or left out", "prices far off, mended or left out"},
        {"pair of car types that differ only in capitals", "pairs of car types that differ only in capitals"},
        {"car type typed another way", "car types typed another way"},
        {"purchase recorded twice", "purchases recorded twice"},
        {"car type taken as recorded", "car types taken as recorded"},
        {"stretch far from the usual of few purchases", "stretches far from the usual of few purchases"},
        {"line like it skipped as comma-separated", "lines like it skipped as comma-separated"},
        {"line like it skipped with spaces for tabs", "lines like it skipped with spaces for tabs"},
        {"date like it, read month first", "dates like it, read month first"},
    }};
    const auto index = static_cast<std::size_t>(kind);
    // Only a count of 1 takes the singular, so 0 reads "0 more top-ups".
    return std::to_string(count) + " more " + std::string(count == 1 ? kinds[index].first : kinds[index].second);
}
