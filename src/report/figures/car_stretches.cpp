/*
 * Works out, one purchase at a time, the distance, fuel and litres per 100 km of a car type's
 * stretches, while letting the price, reading and fuel rules mend or doubt what was typed. Each
 * call of decide reads state left by earlier calls (anchor, last trusted reading, carried fuel,
 * usual values), so purchases must come in series order, after the setters. A call packs that
 * state into a window, shows it to the rules, and applies each verdict before asking the next. It
 * ends by carrying the fuel onward, by restarting at this reading, or by closing the stretch with
 * a figure; a first purchase out of order does none of these.
 */
#include "figures/car_stretches.hpp"

#include "figures/figure_quotient.hpp"
#include "figures/fuel_rules.hpp"
#include "figures/price_rules.hpp"
#include "figures/reading_rules.hpp"
#include "slip_rules/slip_thresholds.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A stored number times 10^`power`: exactly where it is held.
void scale(double& value, exact_decimal& exact, int power)
{
    exact = scaled_by_power_of_ten(exact, power);
    // The fallback product must be formed from the value before scaling, so both arguments are
    // evaluated before the assignment replaces it.
    value = nearest_double_or(exact, value * std::pow(10.0, power));
}

}  // namespace

void car_stretches::set_spread(double spread, double noise_spread)
{
    // The floor keeps a car type with very even figures, or one whose spread was not measured and
    // is 0, from having tiny differences called uneven.
    pair_off_ = std::max(slip_thresholds::least_uneven, slip_thresholds::uneven_pair_spreads * spread);
    low_over_a_long_stretch_ = slip_thresholds::low_over_a_long_stretch_for(noise_spread);
}

// The usual values and the purchase go in by pointer, so the rules see a price added or a number
// mended after the window was built. Carried fuel, anchor and last reading are copies, and do not
// follow later changes.
stretch_window car_stretches::window_of(judged_purchase& held, const judged_purchase* const* ahead,
                                        std::size_t ahead_count) const
{
    stretch_window window;
    window.purchase = &held.purchase;
    window.line = held.line_number;
    window.ahead = ahead;
    window.ahead_count = ahead_count;
    window.how = how_;
    window.started = started_;
    window.last = last_;
    window.anchor = anchor_;
    window.carried_any = carried_any_;
    window.carried_litres = carried_any_ ? carried_litres_.value() : 0;
    window.litres_since_last = litres_since_last_;
    window.here = {held.purchase.odometer, held.purchase.exact_odometer, held.line_number};
    window.figures = &figures_;
    window.distances = &distances_;
    window.prices = &prices_;
    window.largest_fill = largest_fill_;
    window.pair_off = pair_off_;
    window.low_over_a_long_stretch = low_over_a_long_stretch_;
    window.typed_unit = typed_unit_;
    // Before the first start there is no last reading to measure from, so the distance and the
    // usual figure are left unset.
    if (started_) {
        take_reading(window);
        if (how_ == judging::slips) {
            window.figure = usual_around(figures_, window.here.odometer, window, value_kind::figure);
        }
    }
    return window;
}

void car_stretches::take_reading(stretch_window& window) const
{
    // Read again from the purchase, not kept from window_of, because apply_reading calls this a
    // second time once it has mended the reading.
    window.here.odometer = window.purchase->odometer;
    window.here.exact = window.purchase->exact_odometer;
    window.own_exact = exact_difference(window.here.exact, last_.exact);
    window.own_distance = nearest_double_or(window.own_exact, window.here.odometer - last_.odometer);
    // Asked of the exact distance where there is one.
    window.above = window.own_exact.held ? window.own_exact.units > 0 : window.own_distance > 0;
    // Of a car with two fuels, the kilometres driven on this one's.
    if (const double excluded = window.purchase->excluded_distance; excluded > 0 && window.above) {
        // 500 km driven with 120 excluded leaves 380; with 600 excluded it leaves 0, while `above`
        // stays true, as the reading itself did rise. The exact distance still holds the excluded
        // kilometres, so it is emptied rather than passed on beside a different double.
        window.own_distance = std::max(0.0, window.own_distance - excluded);
        window.own_exact = exact_decimal{};
    }
}

void car_stretches::decide(judged_purchase& held, const judged_purchase* const* ahead, std::size_t ahead_count,
                           purchase_figures& figures)
{
    // As recorded, every purchase is a full fill, whatever its mark.
    if (held.purchase.fill != fill_mark::full && how_ != judging::nothing) {
        decide_marked(held, ahead_count, figures);
        return;
    }
    stored_purchase& purchase = held.purchase;
    stretch_window window = window_of(held, ahead, ahead_count);
    bool doubtful = false;
    // Prices come first because a verdict may swap or scale the litres, which the fuel rules and
    // the figure then use. A doubt about the litres is only remembered here: the reading is still
    // to be judged, and the distance may count all the same.
    if ((how_ == judging::slips || how_ == judging::all_but_figures || how_ == judging::few) && judges_prices_) {
        apply_price(window, purchase, figures, doubtful);
    }
    if (!started_) {
        // Returning without start_at leaves the car type unstarted, so the next purchase is tried
        // as the first. This one's fuel is not carried.
        if (how_ != judging::nothing && first_is_out_of_order(window)) {
            figures.note = purchase_note::mistyped_reading;
            figures.next_odometer = ahead[0]->purchase.odometer;
            figures.next_line = ahead[0]->line_number;
            return;
        }
        // The first purchase's fuel enters no figure: it was bought at the start of the stretch,
        // and a figure takes the fuel bought after its anchor.
        start_at(window.here);
        return;
    }
    // The start as seen from the last trusted reading. It stands for a purchase set aside or a
    // top-up; stretch_from_anchor overwrites it where a stretch is measured.
    figures.start_odometer = last_.odometer;
    figures.start_line = last_.line;
    // A mended reading returns false and so goes on to the checks below, which then judge the
    // mended number.
    if (how_ != judging::nothing && apply_reading(window, purchase, figures, judge_reading_order(window))) {
        return;
    }
    if ((how_ == judging::slips || how_ == judging::few || how_ == judging::readings_only) &&
        apply_reading(window, purchase, figures, judge_stretch_length(window))) {
        return;
    }
    // Asked even where nothing is judged. Past this point the reading is above the last trusted
    // one.
    if (!window.above) {
        // The next stretch runs from this reading, as typed.
        figures.note = purchase_note::reading_not_above_previous;
        start_at(window.here);
        return;
    }
    if (doubtful) {
        // The kilometres count, but no consumption is worked out, and start_at drops any fuel
        // carried so far along with the doubtful litres.
        stretch_from_anchor(window, figures);
        start_at(window.here);
        return;
    }
    if (how_ == judging::few && apply_reading(window, purchase, figures, judge_pair_of_the_few(window))) {
        return;
    }
    if (const std::optional<double> usual = how_ == judging::few ? figure_far_from_the_few(window) : std::nullopt) {
        // Too few purchases tell which field is wrong, or whether one is:
        // named, and counted as recorded, as leaving it out would make the
        // average worse where a reading is typed wrong.
        figures.note = purchase_note::figure_far_off;
        figures.usual_figure = *usual;
        close_stretch(window, purchase, figures);
        return;
    }
    // Without a usual figure nearby there is nothing to compare with, and the stretch is closed as
    // it stands.
    if (how_ == judging::slips && window.figure) {
        if (apply_reading(window, purchase, figures, judge_uneven_pair(window))) {
            return;
        }
        const fuel_verdict fuel = judge_fuel(window);
        if (fuel.what == fuel_verdict::kind::top_up) {
            // Its fuel carried to the fill that makes up for it, its
            // reading trusted.
            figures.note = purchase_note::top_up;
            figures.next_line = fuel.fill_line;
            carry(purchase);
            // Must follow carry, which adds this fuel to the count. The last reading moves up
            // while the anchor stays, so the closing fill is still measured over the whole
            // stretch.
            litres_since_last_ = 0;
            last_ = window.here;
            return;
        }
        if (fuel.what == fuel_verdict::kind::fill_not_recorded) {
            // The stretch's distance is driven; its fuel tells nothing of
            // consumption.
            figures.note = purchase_note::fill_not_recorded;
            stretch_from_anchor(window, figures);
            start_at(window.here);
            return;
        }
    }
    close_stretch(window, purchase, figures);
}

void car_stretches::apply_price(stretch_window& window, stored_purchase& purchase, purchase_figures& figures,
                                bool& doubtful)
{
    const price_verdict verdict = judge_price(window);
    if (verdict.usual) {
        figures.usual_price = *verdict.usual;
    }
    switch (verdict.what) {
    case price_verdict::kind::usual:
        break;
    case price_verdict::kind::swapped:
        figures.mending = purchase_mending::litres_and_cost_swapped;
        // With 60 typed as litres and 40 as cost, 60 is kept as the typed value, then litres
        // become 40 and cost 60. The exact forms are swapped too, so each stays paired with its
        // double.
        figures.typed_value = purchase.fuel_quantity;
        std::swap(purchase.fuel_quantity, purchase.total_cost);
        std::swap(purchase.exact_fuel_quantity, purchase.exact_total_cost);
        break;
    case price_verdict::kind::cost_scaled:
        figures.mending = purchase_mending::cost_scaled;
        figures.typed_value = purchase.total_cost;
        scale(purchase.total_cost, purchase.exact_total_cost, verdict.power);
        break;
    case price_verdict::kind::litres_scaled:
        figures.mending = purchase_mending::litres_scaled;
        figures.typed_value = purchase.fuel_quantity;
        scale(purchase.fuel_quantity, purchase.exact_fuel_quantity, verdict.power);
        break;
    case price_verdict::kind::far_off:
        figures.note = purchase_note::price_far_off;
        figures.in_prices = false;
        doubtful = verdict.litres_doubtful;
        // Leaves before the price is added below, so a price far off does not shift the usual
        // price that later purchases are judged by.
        return;
    }
    window.mended = figures.mending != purchase_mending::none;
    // Added after the mending: the swapped 60 and 40 above give 1.5 a litre, not 0.67.
    prices_.add(purchase.total_cost / purchase.fuel_quantity);
}

bool car_stretches::apply_reading(stretch_window& window, stored_purchase& purchase, purchase_figures& figures,
                                  const reading_verdict& verdict)
{
    if (verdict.names_next) {
        figures.next_odometer = verdict.next_odometer;
        figures.next_line = verdict.next_line;
    }
    switch (verdict.what) {
    case reading_verdict::kind::as_typed:
        return false;
    case reading_verdict::kind::set_aside:
        set_aside(purchase, figures);
        return true;
    case reading_verdict::kind::mended:
        figures.mending = purchase_mending::reading_scaled;
        figures.typed_value = purchase.odometer;
        if (verdict.power != 0) {
            // A power other than 0 means the point or the zeros were wrong: 4580 with power 1
            // becomes 45800. Power 0 means a single change to add, handled below.
            scale(purchase.odometer, purchase.exact_odometer, verdict.power);
        } else {
            // A digit of a reading in miles changes it by whole miles.
            const exact_decimal change{static_cast<std::int64_t>(verdict.change), 0, true};
            // Readings are held in kilometres, so a change of 100 in a reading typed in miles adds
            // about 160.9.
            purchase.exact_odometer = exact_sum(purchase.exact_odometer,
                                                typed_in_miles_ ? exact_product(change, kilometres_per_mile) : change);
            purchase.odometer = nearest_double_or(purchase.exact_odometer,
                                                  purchase.odometer + verdict.change * typed_unit_);
        }
        window.mended = true;
        // Without this the later rules, and the anchor set from `here`, would go on using the
        // reading as typed.
        take_reading(window);
        return false;
    }
    return false;
}

void car_stretches::decide_marked(judged_purchase& held, std::size_t ahead_count, purchase_figures& figures)
{
    // No purchases ahead are passed, as no slip rule is asked about a marked purchase.
    stretch_window window = window_of(held, nullptr, 0);
    const bool partial = held.purchase.fill == fill_mark::partial;
    if (!started_) {
        // Fuel put into a tank of unknown level before the first full
        // fill tells nothing; a purchase after a gap starts the log, and so
        // does the first of a car never marked full.
        if (!partial || never_marked_full_) {
            start_at(window.here);
        }
        return;
    }
    figures.start_odometer = last_.odometer;
    figures.start_line = last_.line;
    // A partial fill at the last reading (a top-up, or a fill whose reading
    // was not known) adds its fuel to the stretch; a fill after a gap there
    // (in a sheet of trips, one whose trip was not noted) starts the next.
    if (!partial && window.own_distance == 0) {
        start_at(window.here);
        return;
    }
    // A partial fill at the same reading passes on to be carried; only a reading below the last
    // one restarts the stretch.
    if (!window.above && window.own_distance != 0) {
        figures.note = purchase_note::reading_not_above_previous;
        start_at(window.here);
        return;
    }
    // Partial fills at 1000, 1400 and 2000 km of 30, 20 and 40 litres: the first starts the
    // stretch, the second is carried, the last closes 1000 km on 60 litres, 6 per 100 km.
    if (partial && ahead_count == 0 && never_marked_full_ && window.here.odometer > anchor_.odometer) {
        close_stretch(window, held.purchase, figures);
        return;
    }
    if (partial && ahead_count == 0) {
        // The kilometres since the last full fill are driven; no full fill
        // after tells their fuel.
        stretch_from_anchor(window, figures);
        if (figures.distance_km && *figures.distance_km > 0) {
            start_at(window.here);
            return;
        }
        // No kilometres to count, so no distance is reported, and the fuel is carried below.
        figures.distance_km.reset();
        figures.exact_distance_km = exact_decimal{};
    }
    if (partial) {
        carry(held.purchase);
        last_ = window.here;
        return;
    }
    // The distance was driven, on fuel not all of which was recorded.
    stretch_from_anchor(window, figures);
    start_at(window.here);
}

void car_stretches::set_aside(const stored_purchase& purchase, purchase_figures& figures)
{
    figures.note = purchase_note::mistyped_reading;
    // Anchor and last reading stay put, so the next purchase is measured past this one and takes
    // its fuel. After 10000, a reading of 15000 set aside with 35 litres, then 10900 with 28,
    // gives 63 litres over 900 km, 7 per 100 km.
    carry(purchase);
}

void car_stretches::start_at(const stretch_reading& reading)
{
    started_ = true;
    anchor_ = reading;
    last_ = reading;
    // Fuel carried to here is forgotten, so a caller must take its figures from the old stretch
    // before restarting.
    if (carried_any_) {
        carried_litres_ = decimal_sum();
        carried_cost_ = decimal_sum();
        carried_any_ = false;
    }
    litres_since_last_ = 0;
    excluded_since_anchor_ = 0;
}

void car_stretches::carry(const stored_purchase& purchase)
{
    // Kept so that stretch_from_anchor can take off the other fuel's kilometres of purchases
    // passed on the way; the closing purchase's own are added there.
    excluded_since_anchor_ += purchase.excluded_distance;
    carried_litres_.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    carried_cost_.add(purchase.total_cost, purchase.exact_total_cost);
    carried_any_ = true;
    litres_since_last_ += purchase.fuel_quantity;
}

void car_stretches::stretch_from_anchor(const stretch_window& window, purchase_figures& figures) const
{
    figures.start_odometer = anchor_.odometer;
    figures.start_line = anchor_.line;
    // Nearly always the stretch starts at the last reading.
    if (anchor_.line == last_.line) {
        figures.exact_distance_km = window.own_exact;
        figures.distance_km = window.own_distance;
        return;
    }
    // Reached once a top-up or partial fill has moved the last reading on: anchor 10000, top-up at
    // 10300, fill at 10800 gives 800 km, not 500.
    figures.exact_distance_km = exact_difference(window.here.exact, anchor_.exact);
    figures.distance_km = nearest_double_or(figures.exact_distance_km, window.here.odometer - anchor_.odometer);
    if (const double excluded = excluded_since_anchor_ + window.purchase->excluded_distance; excluded > 0) {
        figures.distance_km = std::max(0.0, *figures.distance_km - excluded);
        figures.exact_distance_km = exact_decimal{};
    }
}

void car_stretches::close_stretch(const stretch_window& window, const stored_purchase& purchase,
                                  purchase_figures& figures)
{
    stretch_from_anchor(window, figures);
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
        // A note set earlier, such as a figure far off, is kept.
        if (figures.note == purchase_note::none) {
            figures.note = purchase_note::closes_a_stretch;
        }
        figures.litres_per_100km = figure_quotient(figures.stretch_litres, figures.exact_stretch_litres,
                                                   *figures.distance_km, figures.exact_distance_km, 100);
    } else {
        // Nothing was carried, so this fill alone made up for the distance: 40 litres over 640 km
        // is 6.25. The stretch's own litres and cost are not filled in.
        figures.litres_per_100km = figure_quotient(purchase.fuel_quantity, purchase.exact_fuel_quantity,
                                                   *figures.distance_km, figures.exact_distance_km, 100);
    }
    figures.in_consumption = true;
    // A car type of few purchases keeps its figures for the length of its
    // last stretch.
    if ((how_ == judging::slips || how_ == judging::few || how_ == judging::readings_only) && !in_question(figures)) {
        if (figures.litres_per_100km) {
            figures_.add(*figures.litres_per_100km);
        }
        distances_.add(*figures.distance_km);
        // Takes this one fill, not the stretch's litres, which with carried fuel can add up to
        // more than a tank holds.
        largest_fill_ = std::max(largest_fill_, purchase.fuel_quantity);
    }
    // Comes last, since it replaces the anchor and clears the carried sums used above.
    start_at(window.here);
}
