#pragma once

#include "figures/decimal_sum.hpp"
#include "figures/judged_purchase.hpp"
#include "figures/purchase_figures.hpp"
#include "figures/reading_rules.hpp"
#include "figures/stretch_window.hpp"
#include "reading/measure_units.hpp"
#include "slip_rules/slip_thresholds.hpp"
#include "slip_rules/usual_values.hpp"

#include <cstddef>

// One car type's stretches between full fills, in the order of its series:
// where each purchase's figure runs from, and what the rules of slips
// (price_rules, reading_rules, fuel_rules) make of each purchase, judged
// against the car type's own usual figure, distance and price nearby. It
// holds no rule: it keeps the stretch and the usual values, shows each
// purchase to the rules, and applies their verdicts. What is mended where
// the mending is clear (a field off by a power of ten, the litres and the
// cost swapped) is taken mended; what is doubted otherwise is kept out of
// the figures it would spoil.
class car_stretches {
public:
    explicit car_stretches(judging how) : how_(how) {}
    // Prices are judged unless their spread is too wide for one to stand
    // out.
    void set_judges_prices(bool judges_prices) { judges_prices_ = judges_prices; }
    // A car type whose owner marked no purchase a full fill: its first
    // purchase starts a stretch, and its last ends it, with all the fuel
    // bought after the first.
    void set_never_marked_full(bool never) { never_marked_full_ = never; }
    // The unit its readings were typed in.
    void set_typed_unit(distance_unit unit)
    {
        typed_in_miles_ = unit == distance_unit::miles;
        typed_unit_ = typed_in_miles_ ? factor_value(kilometres_per_mile) : 1.0;
    }
    // How widely the car type's figures spread (the middle half's span over
    // their median), once measured: its first few dozen, and stretches
    // over the whole log.
    void set_spread(double spread, double noise_spread);
    judging how() const { return how_; }

    // Decides `held`'s figures, given the next `ahead_count` (at most
    // purchases_ahead, fewer at the end of the series) of the car type's
    // purchases after it. May mend its numbers.
    void decide(judged_purchase& held, const judged_purchase* const* ahead, std::size_t ahead_count,
                purchase_figures& figures);

private:
    // A purchase its owner marked, in another app: a partial fill's fuel
    // joins the next full fill's figure; the first purchase recorded after
    // a gap ends a stretch whose fuel is not known, and starts the next.
    // Neither is judged as a slip. A partial fill that ends the series ends
    // a stretch driven without a figure, so every kilometre is driven.
    void decide_marked(judged_purchase& held, std::size_t ahead_count, purchase_figures& figures);
    // The window of a purchase about to be judged.
    stretch_window window_of(judged_purchase& held, const judged_purchase* const* ahead,
                             std::size_t ahead_count) const;
    // This purchase's stretch from the last trusted reading, its reading as
    // it is now.
    void take_reading(stretch_window& window) const;
    void apply_price(stretch_window& window, stored_purchase& purchase, purchase_figures& figures, bool& doubtful);
    // Applies a reading's verdict; returns whether the purchase is set
    // aside.
    bool apply_reading(stretch_window& window, stored_purchase& purchase, purchase_figures& figures,
                       const reading_verdict& verdict);
    void set_aside(const stored_purchase& purchase, purchase_figures& figures);
    void start_at(const stretch_reading& reading);
    void carry(const stored_purchase& purchase);
    // The open stretch, from the anchor to this reading.
    void stretch_from_anchor(const stretch_window& window, purchase_figures& figures) const;
    void close_stretch(const stretch_window& window, const stored_purchase& purchase, purchase_figures& figures);

    judging how_;
    bool judges_prices_ = true;
    bool never_marked_full_ = false;
    bool typed_in_miles_ = false;
    double typed_unit_ = 1;
    double pair_off_ = slip_thresholds::least_uneven;
    double low_over_a_long_stretch_ = slip_thresholds::low_over_a_long_stretch;
    bool started_ = false;
    // The reading the open stretch starts at (the last full fill's), and
    // the last trusted reading (the anchor's or a top-up's since).
    stretch_reading anchor_;
    stretch_reading last_;
    // Fuel and money bought along the open stretch that no figure took in
    // yet, and the litres of them bought since the last trusted reading.
    decimal_sum carried_litres_;
    decimal_sum carried_cost_;
    bool carried_any_ = false;
    double litres_since_last_ = 0;
    // The kilometres the purchases since the anchor drove on another
    // tank's fuel (a car with two fuels): no part of this fuel's stretch.
    double excluded_since_anchor_ = 0;
    usual_values figures_;
    usual_values distances_;
    usual_values prices_;
    // The largest fill of a usual stretch: what the tank takes.
    double largest_fill_ = 0;
};
