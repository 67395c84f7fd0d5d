#include "figures/reading_rules.hpp"

#include "reading/measure_units.hpp"
#include "slip_rules/slip_thresholds.hpp"

#include <cmath>
#include <limits>

using namespace slip_thresholds;

namespace {

// Of the readings a digit away from the one typed, the places tried: the
// lowest six digits, where a slip of one key puts a reading between its
// neighbours (a higher digit moves it by a hundred thousand kilometres).
constexpr int digits_tried = 6;

// Whether a stretch's litres (times a hundred) over `distance` are usual
// within the car type's everyday noise.
bool usual_within_noise(const stretch_window& window, double litres, double distance)
{
    return within(litres, *window.figure * distance, 1 - window.pair_off, 1 + window.pair_off);
}

// The power of ten the reading is typed off by, where one makes every
// stretch it touches usual: below `below`, and with the next reading after
// it. None where a field was mended already.
std::optional<int> fitting_reading(const stretch_window& window, double below)
{
    // A sum of trips off by a power of ten is no trip typed so.
    if (window.how != judging::slips || !window.figure || window.mended ||
        window.purchase->form == reading_form::trip) {
        return std::nullopt;
    }
    const double litres = 100 * (window.litres_since_last + window.purchase->fuel_quantity);
    const double typed = window.here.odometer;
    const auto distance = [&](int power) { return typed * std::pow(10.0, power) - window.last.odometer; };
    // A digit dropped, which no power of ten mends, leaves one of them off.
    return fitting_power_of_ten(
        [&](int power) {
            const double taken = typed * std::pow(10.0, power);
            if (!(taken > window.last.odometer && taken < below && usual_within_noise(window, litres, distance(power)))) {
                return false;
            }
            if (window.ahead_count == 0 || !(window.ahead[0]->purchase.odometer > taken)) {
                return true;
            }
            const stored_purchase& next = window.ahead[0]->purchase;
            return usual_within_noise(window, 100 * next.fuel_quantity, next.odometer - taken);
        },
        [&](int power) { return distance_from_usual(litres / distance(power), *window.figure); });
}

// Mended by the power of ten that fits, else set aside.
reading_verdict mended_or_set_aside(const stretch_window& window, double below, reading_verdict verdict)
{
    if (const std::optional<int> power = fitting_reading(window, below)) {
        verdict.what = reading_verdict::kind::mended;
        verdict.power = *power;
        return verdict;
    }
    verdict.what = reading_verdict::kind::set_aside;
    return verdict;
}

// Two stretches in a row off the usual the other way round, by more than
// the car type's everyday noise makes them: each off by half the noise at
// least, and one against the other by twice it.
bool uneven(const stretch_window& window, double own, double own_usual, double after, double after_usual)
{
    const double half = window.pair_off / 2;
    const double apart = (1 + window.pair_off) * (1 + window.pair_off);
    if (own < (1 - half) * own_usual && after > (1 + half) * after_usual) {
        return after * own_usual > apart * own * after_usual;
    }
    if (own > (1 + half) * own_usual && after < (1 - half) * after_usual) {
        return own * after_usual > apart * after * own_usual;
    }
    return false;
}

// One digit typed wrong: of the readings that differ from it in one digit
// as it was typed (in miles, of a log in miles), the only one that makes
// both stretches usual; the change to the reading as typed. A sum of
// trips has no digit of its own: changing one would change two trips.
std::optional<double> reading_between(const stretch_window& window, const stored_purchase& next)
{
    if (window.purchase->form == reading_form::trip) {
        return std::nullopt;
    }
    const double figure = *window.figure;
    const double unit = window.typed_unit;
    const double typed = without_noise(window.here.odometer / unit);
    const double own = 100 * window.purchase->fuel_quantity;
    const double after = 100 * next.fuel_quantity;
    std::optional<double> found;
    double place = 1;
    for (int digits = 0; digits < digits_tried && place <= typed; ++digits, place *= 10) {
        const double digit = std::fmod(std::floor(typed / place), 10);
        for (double other = 0; other < 10; ++other) {
            const double change = (other - digit) * place;
            const double taken = window.here.odometer + change * unit;
            if (other == digit || !(taken > window.last.odometer && taken < next.odometer) ||
                !within(own, figure * (taken - window.last.odometer), near_below, near_above) ||
                !within(after, figure * (next.odometer - taken), near_below, near_above)) {
                continue;
            }
            if (found) {
                return std::nullopt;
            }
            found = change;
        }
    }
    return found;
}

}  // namespace

bool first_is_out_of_order(const stretch_window& window)
{
    return window.ahead_count >= 2 && window.here.odometer > window.ahead[1]->purchase.odometer &&
           window.ahead[0]->purchase.odometer < window.ahead[1]->purchase.odometer;
}

reading_verdict judge_reading_order(const stretch_window& window)
{
    if (window.ahead_count == 0 || window.here.odometer == window.last.odometer) {
        return {};
    }
    const judged_purchase& next = *window.ahead[0];
    // Above the next reading but not the one after, it is as likely that
    // the next is too low: that one is judged in its turn.
    const bool too_high = window.here.odometer > next.purchase.odometer &&
                          (window.ahead_count < 2 || window.here.odometer > window.ahead[1]->purchase.odometer);
    if (!(next.purchase.odometer > window.last.odometer && (!window.above || too_high))) {
        return {};
    }
    reading_verdict verdict;
    verdict.names_next = true;
    verdict.next_odometer = next.purchase.odometer;
    verdict.next_line = next.line_number;
    return mended_or_set_aside(window, next.purchase.odometer, verdict);
}

reading_verdict judge_stretch_length(const stretch_window& window)
{
    // Within the log the next reading tells a reading too high (it is
    // below); at its end only the length of the stretch can, once the car
    // type has a few figures: a digit too many makes it ten times as long,
    // which the noise of a few figures does not hide.
    if (window.ahead_count > 0 || !window.above) {
        return {};
    }
    const std::optional<double> figure = window.figures->median(nullptr, 0);
    if (!figure || !(window.own_distance * *figure > most_tanks_in_a_stretch * 100 * window.largest_fill)) {
        return {};
    }
    return mended_or_set_aside(window, std::numeric_limits<double>::infinity(), {});
}

reading_verdict judge_uneven_pair(const stretch_window& window)
{
    if (window.ahead_count == 0 || window.carried_any || window.mended || !window.figure) {
        return {};
    }
    const double figure = *window.figure;
    const judged_purchase& next = *window.ahead[0];
    const double next_odometer = next.purchase.odometer;
    if (!(next_odometer > window.here.odometer)) {
        return {};
    }
    const double own = 100 * window.purchase->fuel_quantity;
    const double own_usual = figure * window.own_distance;
    const double after = 100 * next.purchase.fuel_quantity;
    const double after_usual = figure * (next_odometer - window.here.odometer);
    if (!uneven(window, own, own_usual, after, after_usual) ||
        !usual_within_noise(window, own + after, next_odometer - window.last.odometer)) {
        return {};
    }
    // Two fills of usual litres put the reading between them in the wrong
    // place. Few litres, then a fill to full, is a top-up, judged as one;
    // a few litres after it, a fill to full after one that was not.
    const std::optional<double> distance = usual_distance(window);
    if (!distance || own < far_below * figure * *distance || after < far_below * figure * *distance) {
        return {};
    }
    reading_verdict verdict;
    verdict.names_next = true;
    verdict.next_odometer = next_odometer;
    verdict.next_line = next.line_number;
    if (const std::optional<double> change = reading_between(window, next.purchase)) {
        verdict.what = reading_verdict::kind::mended;
        verdict.change = *change;
        return verdict;
    }
    verdict.what = reading_verdict::kind::set_aside;
    return verdict;
}

reading_verdict judge_pair_of_the_few(const stretch_window& window)
{
    if (window.ahead_count == 0 || window.carried_any || !window.above || !(window.own_distance > 0) ||
        !window.purchase->fuel_known) {
        return {};
    }
    const judged_purchase& next = *window.ahead[0];
    const double after_distance = next.purchase.odometer - window.here.odometer;
    if (!(after_distance > 0) || next.purchase.fill != fill_mark::full || !next.purchase.fuel_known) {
        return {};
    }
    const std::optional<double> usual = usual_around(*window.figures, window.here.odometer, window, value_kind::figure);
    if (!usual) {
        return {};
    }
    const double own = 100 * window.purchase->fuel_quantity / window.own_distance;
    const double after = 100 * next.purchase.fuel_quantity / after_distance;
    const double together = 100 * (window.purchase->fuel_quantity + next.purchase.fuel_quantity) /
                            (window.own_distance + after_distance);
    // Each off by more than a fifth, the other way round: two stretches in
    // a row do that by chance far less often than one does.
    const bool other_way = (own > *usual) != (after > *usual);
    if (within(own, *usual, near_below, near_above) || within(after, *usual, near_below, near_above) || !other_way ||
        !within(together, *usual, near_below, near_above)) {
        return {};
    }
    reading_verdict verdict;
    verdict.what = reading_verdict::kind::set_aside;
    verdict.names_next = true;
    verdict.next_odometer = next.purchase.odometer;
    verdict.next_line = next.line_number;
    return verdict;
}
