#pragma once

#include "decimal_sum.hpp"
#include "judged_purchase.hpp"
#include "purchase_figures.hpp"
#include "slip_thresholds.hpp"
#include "usual_values.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

// One car type's stretches between full fills, in file order: where each
// purchase's figure runs from, and which purchases look like the slips of a
// log kept by hand, judged against the car type's own usual figure,
// distance and price nearby (see docs/slips.md). What is
// mended where the mending is clear (a field off by a power of ten, the
// litres and the cost swapped) is taken mended; what is doubted otherwise
// is kept out of the figures it would spoil.
class car_stretches {
public:
    // The car type's purchases after the one decided that judging looks at.
    static constexpr std::size_t purchases_ahead = 4;

    // How much is judged: every slip; only what does not rest on its
    // figures (readings out of order, prices), for a car type whose figures
    // are too irregular for a slip to stand out; only what rests on no
    // usual value (readings out of order), for a car type of too few
    // purchases to tell what is usual; nothing, every purchase a full fill
    // and every reading as typed.
    enum class judging { slips, all_but_figures, readings_only, nothing };

    explicit car_stretches(judging how) : how_(how) {}
    void set_judging(judging how) { how_ = how; }
    // How widely the car type's figures spread (the middle half's span over
    // their median), once measured: its first few dozen, and stretches over
    // the whole log.
    void set_spread(double spread, double noise_spread)
    {
        pair_off_ = std::max(slip_thresholds::least_uneven, slip_thresholds::uneven_pair_spreads * spread);
        low_over_a_long_stretch_ = slip_thresholds::low_over_a_long_stretch_for(noise_spread);
    }
    judging how() const { return how_; }

    // Decides `held`'s figures, given the next `ahead_count` (at most
    // purchases_ahead, fewer at the end of the file) of the car type's
    // purchases after it. May mend its numbers.
    void decide(judged_purchase& held, const judged_purchase* const* ahead, std::size_t ahead_count,
                purchase_figures& figures);

private:
    struct reading {
        double odometer = 0;
        exact_decimal exact;
        std::uint64_t line = 0;
    };
    struct context;

    // A purchase its owner marked, in another app: a partial fill's fuel
    // joins the next full fill's figure; the first purchase recorded after
    // a gap ends a stretch whose fuel is not known, and starts the next.
    // Neither is judged as a slip.
    void decide_marked(judged_purchase& held, purchase_figures& figures);
    void decide_in_full(judged_purchase& held, const judged_purchase* const* ahead, std::size_t ahead_count,
                        purchase_figures& figures);
    void judge_price(context& here);
    bool mend_price(context& here, double usual);
    // Litres and cost typed the other way round at a price not far off:
    // swapped back, price and figure are both usual.
    bool swapped_at_any_price(context& here, double usual, std::optional<double> after);
    static void swap_litres_and_cost(context& here);
    // Whether the figure is within a fifth of the usual with the cost taken
    // as the litres.
    bool figure_usual_swapped(const context& here, double figure) const;
    bool judge_reading_order(context& here);
    bool judge_stretch_length(context& here);
    bool judge_figure(context& here);
    // A top-up: its fuel carried to the fill on `fill_line`, its reading
    // trusted.
    void take_as_top_up(context& here, std::uint64_t fill_line);
    // A stretch far below the usual and the next far above (or the other
    // way round), usual together, about a purchase of usual litres: its
    // reading is typed wrong. Mended where one reading a digit away makes
    // both usual, else set aside.
    bool judge_uneven_pair(context& here, double figure);
    // The change to the typed reading that mends it, if one fits alone.
    std::optional<double> reading_between(const context& here, double figure, const judged_purchase& next) const;
    std::optional<int> fitting_reading(const context& here, double below) const;
    void take_reading(context& here, int power);
    void set_aside(context& here);
    void start_at(const reading& here);
    void carry(const stored_purchase& purchase);
    bool first_is_out_of_order(const judged_purchase& held, const judged_purchase* const* ahead,
                               std::size_t ahead_count) const;
    // The line of the fill that makes up for a top-up, or 0.
    std::uint64_t made_up_for(const context& here, bool own_far_below) const;
    std::optional<double> usual_figure(const context& here) const;
    // The open stretch, from the anchor to this reading.
    void stretch_from_anchor(context& here) const;
    void close_stretch(context& here);

    // Two stretches in a row off the usual the other way round, by more
    // than the car type's everyday noise makes them: a reading in the wrong
    // place moves fuel from one stretch to the other. Each is off by half
    // the noise at least, and one against the other by twice it.
    bool uneven(double own, double own_usual, double after, double after_usual) const
    {
        const double half = pair_off_ / 2;
        const double apart = (1 + pair_off_) * (1 + pair_off_);
        if (own < (1 - half) * own_usual && after > (1 + half) * after_usual) {
            return after * own_usual > apart * own * after_usual;
        }
        if (own > (1 + half) * own_usual && after < (1 - half) * after_usual) {
            return own * after_usual > apart * after * own_usual;
        }
        return false;
    }

    judging how_;
    // How far off each stretch of an uneven pair is.
    double pair_off_ = slip_thresholds::least_uneven;
    // A figure that low over a far longer stretch than usual, below the
    // car type's noise: a fill not recorded.
    double low_over_a_long_stretch_ = slip_thresholds::low_over_a_long_stretch;
    bool started_ = false;
    // The reading the open stretch starts at (the last full fill's), and
    // the last trusted reading (the anchor's or a top-up's since).
    reading anchor_;
    reading last_;
    // Fuel and money bought along the open stretch that no figure took in
    // yet, and the litres of them bought since the last trusted reading.
    decimal_sum carried_litres_;
    decimal_sum carried_cost_;
    bool carried_any_ = false;
    double litres_since_last_ = 0;
    usual_values figures_;
    usual_values distances_;
    usual_values prices_;
    // The largest fill of a usual stretch: what the tank takes.
    double largest_fill_ = 0;
};
