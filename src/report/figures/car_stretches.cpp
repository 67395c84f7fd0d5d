#include "car_stretches.hpp"

#include "figure_quotient.hpp"
#include "slip_thresholds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

using namespace slip_thresholds;

namespace {

// A top-up, and up to two more after it, before the fill making up.
constexpr std::size_t most_purchases_made_up_for = 3;

enum class value_kind { figure, distance, price };

// The values of the purchases ahead, each from the reading before it, for
// a usual value while the car type has few of its own yet.
std::size_t values_ahead(double odometer, const judged_purchase* const* ahead, std::size_t ahead_count,
                         value_kind kind, std::array<double, car_stretches::purchases_ahead>& values)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < ahead_count && index < values.size(); ++index) {
        const stored_purchase& next = ahead[index]->purchase;
        const double distance = next.odometer - odometer;
        odometer = next.odometer;
        if (kind == value_kind::price) {
            values[count++] = next.total_cost / next.fuel_quantity;
        } else if (distance > 0) {
            values[count++] = kind == value_kind::figure ? 100 * next.fuel_quantity / distance : distance;
        }
    }
    return count;
}

// Out of the way of the common case, a car type's usual known.
[[gnu::noinline]] std::optional<double> usual_value_from_ahead(const usual_values& kept, double odometer,
                                                               const judged_purchase* const* ahead,
                                                               std::size_t ahead_count, value_kind kind)
{
    std::array<double, car_stretches::purchases_ahead> values{};
    const std::size_t count = values_ahead(odometer, ahead, ahead_count, kind, values);
    return kept.median(values.data(), count);
}

// The usual around a purchase judged in full, from the values before it
// and after it.
std::optional<double> usual_value_around(const usual_values& kept, double odometer, const judged_purchase* const* ahead,
                                         std::size_t ahead_count, value_kind kind)
{
    std::array<double, car_stretches::purchases_ahead> values{};
    const std::size_t count = values_ahead(odometer, ahead, ahead_count, kind, values);
    return kept.around(values.data(), count);
}

std::optional<double> usual_value(const usual_values& kept, double odometer, const judged_purchase* const* ahead,
                                  std::size_t ahead_count, value_kind kind)
{
    if (kept.full()) {
        return kept.full_median();
    }
    return usual_value_from_ahead(kept, odometer, ahead, ahead_count, kind);
}

// The median price of the purchases ahead, none without one.
std::optional<double> price_ahead(const judged_purchase* const* ahead, std::size_t ahead_count)
{
    std::array<double, car_stretches::purchases_ahead> prices{};
    const std::size_t count = values_ahead(0, ahead, ahead_count, value_kind::price, prices);
    if (count == 0) {
        return std::nullopt;
    }
    // At most four: sorted by insertion.
    for (std::size_t index = 1; index < count; ++index) {
        for (std::size_t at = index; at > 0 && prices[at] < prices[at - 1]; --at) {
            std::swap(prices[at], prices[at - 1]);
        }
    }
    return median_of_ordered(prices.data(), count);
}

// A stored number times 10^`power`: exactly where it is held.
void scale(double& value, exact_decimal& exact, int power)
{
    exact = scaled_by_power_of_ten(exact, power);
    value = nearest_double_or(exact, value * std::pow(10.0, power));
}

}  // namespace

// The purchase being decided, and what is known of its stretch from the
// last trusted reading.
struct car_stretches::context {
    context(judged_purchase& each, const judged_purchase* const* after, std::size_t after_count,
            purchase_figures& decided)
        : held(each), purchase(each.purchase), figures(decided), ahead(after), ahead_count(after_count),
          here{each.purchase.odometer, each.purchase.exact_odometer, each.line_number}
    {
    }

    judged_purchase& held;
    stored_purchase& purchase;
    purchase_figures& figures;
    const judged_purchase* const* ahead;
    std::size_t ahead_count;
    reading here;
    exact_decimal own_exact;
    double own_distance = 0;
    bool above = false;
    // A price far off with litres that put the stretch far from the usual.
    bool litres_doubtful = false;
    // The usual figure, worked out once when asked for.
    mutable bool figure_asked = false;
    mutable std::optional<double> figure;
};

void car_stretches::decide(judged_purchase& held, const judged_purchase* const* ahead, std::size_t ahead_count,
                           purchase_figures& figures)
{
    if (held.purchase.fill != fill_mark::full) {
        decide_marked(held, figures);
        return;
    }
    decide_in_full(held, ahead, ahead_count, figures);
}

void car_stretches::decide_in_full(judged_purchase& held, const judged_purchase* const* ahead,
                                                     std::size_t ahead_count, purchase_figures& figures)
{
    context here(held, ahead, ahead_count, figures);
    if (started_) {
        take_reading(here, 0);
    }
    if (how_ == judging::slips || how_ == judging::all_but_figures) {
        judge_price(here);
    }
    if (!started_) {
        if (how_ != judging::nothing && first_is_out_of_order(held, ahead, ahead_count)) {
            here.figures.note = purchase_note::mistyped_reading;
            here.figures.next_odometer = ahead[0]->purchase.odometer;
            here.figures.next_line = ahead[0]->line_number;
            return;
        }
        start_at(here.here);
        return;
    }
    here.figures.start_odometer = last_.odometer;
    here.figures.start_line = last_.line;
    if (how_ != judging::nothing && judge_reading_order(here)) {
        return;
    }
    if ((how_ == judging::slips || how_ == judging::readings_only) && judge_stretch_length(here)) {
        return;
    }
    if (!here.above) {
        // The next stretch runs from this reading, as typed.
        here.figures.note = purchase_note::reading_not_above_previous;
        start_at(here.here);
        return;
    }
    if (here.litres_doubtful) {
        stretch_from_anchor(here);
        start_at(here.here);
        return;
    }
    if (how_ == judging::slips && judge_figure(here)) {
        return;
    }
    close_stretch(here);
}

void car_stretches::decide_marked(judged_purchase& held, purchase_figures& figures)
{
    context here(held, nullptr, 0, figures);
    const bool partial = held.purchase.fill == fill_mark::partial;
    if (!started_) {
        // Fuel put into a tank of unknown level before the first full
        // fill tells nothing; a purchase after a gap starts the log.
        if (!partial) {
            start_at(here.here);
        }
        return;
    }
    take_reading(here, 0);
    figures.start_odometer = last_.odometer;
    figures.start_line = last_.line;
    if (!here.above) {
        here.figures.note = purchase_note::reading_not_above_previous;
        start_at(here.here);
        return;
    }
    if (partial) {
        carry(here.purchase);
        last_ = here.here;
        return;
    }
    // The distance was driven, on fuel not all of which was recorded.
    stretch_from_anchor(here);
    start_at(here.here);
}

void car_stretches::take_reading(context& here, int power)
{
    if (power != 0) {
        here.figures.mending = purchase_mending::reading_scaled;
        here.figures.typed_value = here.purchase.odometer;
        scale(here.purchase.odometer, here.purchase.exact_odometer, power);
        here.here.odometer = here.purchase.odometer;
        here.here.exact = here.purchase.exact_odometer;
    }
    here.own_exact = exact_difference(here.here.exact, last_.exact);
    here.own_distance = nearest_double_or(here.own_exact, here.here.odometer - last_.odometer);
    // Asked of the exact distance where there is one.
    here.above = here.own_exact.held ? here.own_exact.units > 0 : here.own_distance > 0;
}

std::optional<double> car_stretches::usual_figure(const context& here) const
{
    if (!here.figure_asked) {
        here.figure_asked = true;
        here.figure =
            usual_value_around(figures_, here.here.odometer, here.ahead, here.ahead_count, value_kind::figure);
    }
    return here.figure;
}

void car_stretches::judge_price(context& here)
{
    const stored_purchase& purchase = here.purchase;
    const double price = purchase.total_cost / purchase.fuel_quantity;
    // Most purchases judged in full have a usual price.
    if (prices_.full() && within(price, prices_.full_median(), near_below, near_above)) {
        prices_.add(price);
        return;
    }
    const std::optional<double> usual =
        usual_value_around(prices_, purchase.odometer, here.ahead, here.ahead_count, value_kind::price);
    if (!usual || within(price, *usual, near_below, near_above)) {
        prices_.add(price);
        return;
    }
    const std::optional<double> after = price_ahead(here.ahead, here.ahead_count);
    if (swapped_at_any_price(here, *usual, after)) {
        here.figures.usual_price = *usual;
        swap_litres_and_cost(here);
        prices_.add(here.purchase.total_cost / here.purchase.fuel_quantity);
        return;
    }
    // Near the usual around it, or far from it but like the purchases after
    // it or the last few before it: the price moved for good.
    const std::optional<double> latest = prices_.latest();
    if (within(price, *usual, far_off_below, far_off_above) ||
        (after && within(price, *after, far_off_below, far_off_above)) ||
        (latest && within(price, *latest, near_below, near_above))) {
        prices_.add(price);
        return;
    }
    here.figures.usual_price = *usual;
    if (mend_price(here, *usual)) {
        prices_.add(here.purchase.total_cost / here.purchase.fuel_quantity);
        return;
    }
    here.figures.note = purchase_note::price_far_off;
    here.figures.in_prices = false;
    // Where the litres put the stretch far from the usual figure too, they
    // are what looks wrong: the stretch is left out of consumption.
    if (how_ == judging::slips && started_ && here.above) {
        const std::optional<double> figure = usual_figure(here);
        here.litres_doubtful =
            figure && !within(100 * (litres_since_last_ + purchase.fuel_quantity), *figure * here.own_distance,
                              far_below, far_above);
    }
}

bool car_stretches::mend_price(context& here, double usual)
{
    stored_purchase& purchase = here.purchase;
    const double price = purchase.total_cost / purchase.fuel_quantity;
    // A mending is clear where it gives a price near the usual.
    const auto usual_price = [usual](double each) { return within(each, usual, near_below, near_above); };
    // The figure of the stretch, where there is a usual one to judge the
    // litres by.
    const std::optional<double> figure =
        how_ == judging::slips && started_ && here.above ? usual_figure(here) : std::nullopt;
    const auto usual_litres = [&](double litres) {
        return within(100 * (litres_since_last_ + litres), *figure * here.own_distance, far_off_below, far_off_above);
    };
    const bool litres_as_typed_usual = !figure || usual_litres(purchase.fuel_quantity);
    // The litres and the cost typed the other way round, where swapped back
    // the price and the figure are both usual; litres taken otherwise
    // change the figures, which are judged.
    if (how_ == judging::slips && usual_price(purchase.fuel_quantity / purchase.total_cost) &&
        (!figure || figure_usual_swapped(here, *figure))) {
        swap_litres_and_cost(here);
        return true;
    }
    const auto closeness = [&](int power) { return distance_from_usual(price * std::pow(10.0, power), usual); };
    // The cost off by a power of ten, where the litres as typed fit.
    if (litres_as_typed_usual) {
        if (const std::optional<int> power = fitting_power_of_ten(
                [&](int each) { return usual_price(price * std::pow(10.0, each)); }, closeness)) {
            here.figures.mending = purchase_mending::cost_scaled;
            here.figures.typed_value = purchase.total_cost;
            scale(purchase.total_cost, purchase.exact_total_cost, *power);
            return true;
        }
        return false;
    }
    // The litres off by a power of ten, where the litres mended fit.
    if (const std::optional<int> power = fitting_power_of_ten(
            [&](int each) {
                return usual_price(price * std::pow(10.0, each)) &&
                       usual_litres(purchase.fuel_quantity * std::pow(10.0, -each));
            },
            closeness)) {
        here.figures.mending = purchase_mending::litres_scaled;
        here.figures.typed_value = purchase.fuel_quantity;
        scale(purchase.fuel_quantity, purchase.exact_fuel_quantity, -*power);
        return true;
    }
    return false;
}

bool car_stretches::swapped_at_any_price(context& here, double usual, std::optional<double> after)
{
    const stored_purchase& purchase = here.purchase;
    const double swapped = purchase.fuel_quantity / purchase.total_cost;
    // Near a price of 1 a swap changes neither the price nor the figure
    // enough to tell.
    const auto tellable = [](double price) { return !within(price, 1, 1 / untellable_swap, untellable_swap); };
    if (how_ != judging::slips || !started_ || !here.above || !tellable(swapped) || !tellable(usual) ||
        !within(swapped, usual, near_below, near_above) ||
        (after && within(purchase.total_cost / purchase.fuel_quantity, *after, near_below, near_above))) {
        return false;
    }
    // As typed the price is off by the price squared, which no pump's price
    // does and comes back; swapped back the figure must be usual too.
    const std::optional<double> figure = usual_figure(here);
    return figure && figure_usual_swapped(here, *figure);
}

bool car_stretches::figure_usual_swapped(const context& here, double figure) const
{
    return within(100 * (litres_since_last_ + here.purchase.total_cost), figure * here.own_distance, near_below,
                  near_above);
}

void car_stretches::swap_litres_and_cost(context& here)
{
    stored_purchase& purchase = here.purchase;
    here.figures.mending = purchase_mending::litres_and_cost_swapped;
    here.figures.typed_value = purchase.fuel_quantity;
    std::swap(purchase.fuel_quantity, purchase.total_cost);
    std::swap(purchase.exact_fuel_quantity, purchase.exact_total_cost);
}

bool car_stretches::judge_reading_order(context& here)
{
    if (here.ahead_count == 0 || here.here.odometer == last_.odometer) {
        return false;
    }
    const judged_purchase& next = *here.ahead[0];
    // Above the next reading but not the one after, it is as likely that
    // the next is too low: that one is judged in its turn.
    const bool too_high = here.here.odometer > next.purchase.odometer &&
                          (here.ahead_count < 2 || here.here.odometer > here.ahead[1]->purchase.odometer);
    if (!(next.purchase.odometer > last_.odometer && (!here.above || too_high))) {
        return false;
    }
    here.figures.next_odometer = next.purchase.odometer;
    here.figures.next_line = next.line_number;
    if (const std::optional<int> power = fitting_reading(here, next.purchase.odometer)) {
        take_reading(here, *power);
        return false;
    }
    set_aside(here);
    return true;
}

bool car_stretches::judge_stretch_length(context& here)
{
    // Within the log the next reading tells a reading too high (it is
    // below); at its end only the length of the stretch can, once the car
    // type has a few figures: a digit too many makes it ten times as long,
    // which the noise of a few figures does not hide.
    if (here.ahead_count > 0 || !here.above) {
        return false;
    }
    const std::optional<double> figure = figures_.median(nullptr, 0);
    if (!figure || !(here.own_distance * *figure > most_tanks_in_a_stretch * 100 * largest_fill_)) {
        return false;
    }
    if (const std::optional<int> power = fitting_reading(here, std::numeric_limits<double>::infinity())) {
        take_reading(here, *power);
        return false;
    }
    set_aside(here);
    return true;
}

std::optional<int> car_stretches::fitting_reading(const context& here, double below) const
{
    const std::optional<double> figure = how_ == judging::slips ? usual_figure(here) : std::nullopt;
    if (!figure || here.figures.mending != purchase_mending::none) {
        return std::nullopt;
    }
    const double litres = 100 * (litres_since_last_ + here.purchase.fuel_quantity);
    const auto distance = [&](int power) { return here.here.odometer * std::pow(10.0, power) - last_.odometer; };
    // Taken so only where every stretch it touches is then usual, within
    // the car type's everyday noise: a digit dropped, which no power of ten
    // mends, leaves one of them off.
    const auto usual = [&](double each_litres, double each_distance) {
        return within(each_litres, *figure * each_distance, 1 - pair_off_, 1 + pair_off_);
    };
    return fitting_power_of_ten(
        [&](int power) {
            const double taken = here.here.odometer * std::pow(10.0, power);
            if (!(taken > last_.odometer && taken < below && usual(litres, distance(power)))) {
                return false;
            }
            if (here.ahead_count == 0 || !(here.ahead[0]->purchase.odometer > taken)) {
                return true;
            }
            const stored_purchase& next = here.ahead[0]->purchase;
            return usual(100 * next.fuel_quantity, next.odometer - taken);
        },
        [&](int power) { return distance_from_usual(litres / distance(power), *figure); });
}

void car_stretches::set_aside(context& here)
{
    here.figures.note = purchase_note::mistyped_reading;
    carry(here.purchase);
}

bool car_stretches::judge_figure(context& here)
{
    const std::optional<double> figure = usual_figure(here);
    if (!figure) {
        return false;
    }
    if (judge_uneven_pair(here, *figure)) {
        return true;
    }
    // Compared as products, so no division waits.
    const double own_litres = 100 * (litres_since_last_ + here.purchase.fuel_quantity);
    const double usual_litres = *figure * here.own_distance;
    if (!(own_litres < usual_litres)) {
        return false;
    }
    const bool own_far_below = own_litres < far_below * usual_litres;
    if (const std::uint64_t fill_line = made_up_for(here, own_far_below)) {
        take_as_top_up(here, fill_line);
        return true;
    }
    // Far short of fuel, then a fill larger than any this car type took
    // over a usual stretch, the two together usual: the tank was not filled
    // to full.
    if (own_far_below && here.ahead_count > 0 && largest_fill_ > 0 &&
        here.ahead[0]->purchase.fuel_quantity > largest_fill_ &&
        here.ahead[0]->purchase.odometer > here.here.odometer &&
        within(own_litres + 100 * here.ahead[0]->purchase.fuel_quantity,
               *figure * (here.ahead[0]->purchase.odometer - anchor_.odometer), 1 - pair_off_, 1 + pair_off_)) {
        take_as_top_up(here, here.ahead[0]->line_number);
        return true;
    }
    // Not made up for: a fill between seems not recorded, where the fuel
    // is under half the usual, or under 0.6 of it over a far longer stretch
    // than usual; once the usual distance rests on enough stretches, also
    // under 0.6 over a longer stretch, or 0.75 over a far longer one (where
    // the car type's noise does not reach so low): one fill's fuel over two
    // stretches. Everyday noise reaches 0.6 at times, not half, and not over
    // a stretch longer than the car type drives. The stretch's distance is
    // driven; its fuel tells nothing of consumption.
    bool not_recorded = own_litres < far_off_below * usual_litres;
    const bool low_for_its_length = own_litres < low_over_a_long_stretch_ * usual_litres;
    if (!not_recorded && (own_far_below || low_for_its_length)) {
        const std::optional<double> usual_distance =
            usual_value(distances_, here.here.odometer, here.ahead, here.ahead_count, value_kind::distance);
        const double length = usual_distance ? here.own_distance / *usual_distance : 0;
        not_recorded = (own_far_below && (length > far_longer || (distances_.full() && length > longer))) ||
                       (distances_.full() && low_for_its_length && length > far_longer);
    }
    if (!not_recorded) {
        return false;
    }
    here.figures.note = purchase_note::fill_not_recorded;
    stretch_from_anchor(here);
    start_at(here.here);
    return true;
}

void car_stretches::take_as_top_up(context& here, std::uint64_t fill_line)
{
    here.figures.note = purchase_note::top_up;
    here.figures.next_line = fill_line;
    carry(here.purchase);
    litres_since_last_ = 0;
    last_ = here.here;
}

bool car_stretches::judge_uneven_pair(context& here, double figure)
{
    if (here.ahead_count == 0 || carried_any_ || here.figures.mending != purchase_mending::none) {
        return false;
    }
    const judged_purchase& next = *here.ahead[0];
    const double next_odometer = next.purchase.odometer;
    if (!(next_odometer > here.here.odometer)) {
        return false;
    }
    const double own = 100 * here.purchase.fuel_quantity;
    const double own_usual = figure * here.own_distance;
    const double after = 100 * next.purchase.fuel_quantity;
    const double after_usual = figure * (next_odometer - here.here.odometer);
    if (!uneven(own, own_usual, after, after_usual) ||
        !within(own + after, figure * (next_odometer - last_.odometer), 1 - pair_off_, 1 + pair_off_)) {
        return false;
    }
    // Two fills of usual litres put the reading between them in the wrong
    // place. Few litres, then a fill to full, is a top-up, judged as one;
    // a few litres after it, a fill to full after one that was not.
    const std::optional<double> usual_distance =
        usual_value(distances_, here.here.odometer, here.ahead, here.ahead_count, value_kind::distance);
    if (!usual_distance || own < far_below * figure * *usual_distance ||
        after < far_below * figure * *usual_distance) {
        return false;
    }
    here.figures.next_odometer = next_odometer;
    here.figures.next_line = next.line_number;
    if (const std::optional<double> mended = reading_between(here, figure, next)) {
        here.figures.mending = purchase_mending::reading_scaled;
        here.figures.typed_value = here.purchase.odometer;
        here.purchase.exact_odometer =
            exact_sum(here.purchase.exact_odometer, exact_decimal{static_cast<std::int64_t>(*mended), 0, true});
        here.purchase.odometer = nearest_double_or(here.purchase.exact_odometer, here.purchase.odometer + *mended);
        here.here.odometer = here.purchase.odometer;
        here.here.exact = here.purchase.exact_odometer;
        take_reading(here, 0);
        return false;
    }
    set_aside(here);
    return true;
}

std::optional<double> car_stretches::reading_between(const context& here, double figure,
                                                     const judged_purchase& next) const
{
    // One digit typed wrong: of the readings that differ from it in one
    // digit, the only one that makes both stretches usual.
    const double typed = here.here.odometer;
    const double own = 100 * here.purchase.fuel_quantity;
    const double after = 100 * next.purchase.fuel_quantity;
    std::optional<double> found;
    double place = 1;
    for (int digits = 0; digits < 6 && place <= typed; ++digits, place *= 10) {
        const double digit = std::fmod(std::floor(typed / place), 10);
        for (double other = 0; other < 10; ++other) {
            const double change = (other - digit) * place;
            const double taken = typed + change;
            if (other == digit || !(taken > last_.odometer && taken < next.purchase.odometer) ||
                !within(own, figure * (taken - last_.odometer), near_below, near_above) ||
                !within(after, figure * (next.purchase.odometer - taken), near_below, near_above)) {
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

void car_stretches::start_at(const reading& here)
{
    started_ = true;
    anchor_ = here;
    last_ = here;
    if (carried_any_) {
        carried_litres_ = decimal_sum();
        carried_cost_ = decimal_sum();
        carried_any_ = false;
    }
    litres_since_last_ = 0;
}

void car_stretches::carry(const stored_purchase& purchase)
{
    carried_litres_.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    carried_cost_.add(purchase.total_cost, purchase.exact_total_cost);
    carried_any_ = true;
    litres_since_last_ += purchase.fuel_quantity;
}

bool car_stretches::first_is_out_of_order(const judged_purchase& held, const judged_purchase* const* ahead,
                                          std::size_t ahead_count) const
{
    // Above the next two readings, while those rise.
    return ahead_count >= 2 && held.purchase.odometer > ahead[1]->purchase.odometer &&
           ahead[0]->purchase.odometer < ahead[1]->purchase.odometer;
}

std::uint64_t car_stretches::made_up_for(const context& here, bool own_far_below) const
{
    const double figure = *usual_figure(here);
    double litres = carried_litres_.value() + here.purchase.fuel_quantity;
    double odometer = here.here.odometer;
    for (std::size_t index = 0; index < here.ahead_count && index < most_purchases_made_up_for; ++index) {
        const stored_purchase& next = here.ahead[index]->purchase;
        if (!(next.odometer > odometer)) {
            return 0;
        }
        const double next_distance = next.odometer - odometer;
        litres += next.fuel_quantity;
        if (100 * next.fuel_quantity > far_above * figure * next_distance) {
            // A purchase not far below the usual was no full fill only if
            // the fill right after it took more than twice the usual over a
            // short stretch: a full tank has no room for that.
            if (!own_far_below) {
                if (!(100 * next.fuel_quantity > far_off_above * figure * next_distance)) {
                    return 0;
                }
                const std::optional<double> usual_distance =
                    usual_value(distances_, here.here.odometer, here.ahead, here.ahead_count, value_kind::distance);
                if (index > 0 || !usual_distance || !(next_distance < short_stretch * *usual_distance)) {
                    return 0;
                }
            }
            const double together = 100 * litres / (next.odometer - anchor_.odometer);
            return within(together, figure, near_below, near_above) ? here.ahead[index]->line_number : 0;
        }
        if (!own_far_below || !(100 * next.fuel_quantity < far_below * figure * next_distance)) {
            return 0;
        }
        odometer = next.odometer;
    }
    return 0;
}

void car_stretches::stretch_from_anchor(context& here) const
{
    purchase_figures& figures = here.figures;
    figures.start_odometer = anchor_.odometer;
    figures.start_line = anchor_.line;
    // Nearly always the stretch starts at the last reading.
    if (anchor_.line == last_.line) {
        figures.exact_distance_km = here.own_exact;
        figures.distance_km = here.own_distance;
        return;
    }
    figures.exact_distance_km = exact_difference(here.here.exact, anchor_.exact);
    figures.distance_km = nearest_double_or(figures.exact_distance_km, here.here.odometer - anchor_.odometer);
}

void car_stretches::close_stretch(context& here)
{
    const stored_purchase& purchase = here.purchase;
    purchase_figures& figures = here.figures;
    stretch_from_anchor(here);
    if (carried_any_) {
        decimal_sum litres = carried_litres_;
        decimal_sum cost = carried_cost_;
        litres.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
        cost.add(purchase.total_cost, purchase.exact_total_cost);
        figures.stretch_litres = litres.value();
        figures.exact_stretch_litres = litres.exact();
        figures.stretch_cost = cost.value();
        figures.exact_stretch_cost = cost.exact();
        figures.takes_earlier_fuel = true;
        if (figures.note == purchase_note::none) {
            figures.note = purchase_note::closes_a_stretch;
        }
        figures.litres_per_100km = figure_quotient(figures.stretch_litres, figures.exact_stretch_litres,
                                                   *figures.distance_km, figures.exact_distance_km, 100);
    } else {
        figures.litres_per_100km = figure_quotient(purchase.fuel_quantity, purchase.exact_fuel_quantity,
                                                   *figures.distance_km, figures.exact_distance_km, 100);
    }
    figures.in_consumption = true;
    // A car type of few purchases keeps its figures for the length of its
    // last stretch.
    if ((how_ == judging::slips || how_ == judging::readings_only) && !in_question(figures)) {
        if (figures.litres_per_100km) {
            figures_.add(*figures.litres_per_100km);
        }
        distances_.add(*figures.distance_km);
        largest_fill_ = std::max(largest_fill_, purchase.fuel_quantity);
    }
    start_at(here.here);
}
