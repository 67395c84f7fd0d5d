#pragma once

#include "decimal_sum.hpp"
#include "held_purchase.hpp"
#include "usual_values.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// One car type's stretches between full fills, in file order: where each
// purchase's figure runs from, and which purchases look like the slips of a
// log kept by hand, judged against the car type's own usual figure,
// distance and price nearby (see the README's "Slips in a log").
//
// A reading out of order with the readings around it, while those two are
// in order, is set aside: the next figure runs from the last trusted
// reading with the fuel of both. A figure far below the usual that the next
// one or few make up for is a top-up: its fuel counts in the figure of the
// fill that makes up for it. A stretch far longer than usual with far less
// fuel, not made up for, has a fill not recorded: no figure, its distance
// still driven. A price far from the usual is named; figures stay as typed.
class car_stretches {
public:
    // The car type's purchases after the one decided that judging looks at.
    static constexpr std::size_t purchases_ahead = 4;

    // Without judging, every purchase is a full fill and every reading as
    // typed.
    explicit car_stretches(bool judges_slips) : judges_slips_(judges_slips) {}

    // Decides `held`'s figures, given the next `ahead_count` (at most
    // purchases_ahead, fewer at the end of the file) of the car type's
    // purchases after it.
    void decide(held_purchase& held, const held_purchase* const* ahead, std::size_t ahead_count);
    // A purchase of a car type that differs from this one only in capitals:
    // a stretch it lies along lacks its fill for that reason.
    void other_capitals_purchase(std::uint64_t line_number, double odometer, std::size_t car_index);

private:
    struct reading {
        double odometer = 0;
        exact_decimal exact;
        std::uint64_t line = 0;
    };
    struct other_purchase {
        std::uint64_t line = 0;
        double odometer = 0;
        std::size_t car_index = 0;
    };

    void start_at(const reading& here);
    void carry(const stored_purchase& purchase);
    bool first_is_out_of_order(const held_purchase& held, const held_purchase* const* ahead,
                               std::size_t ahead_count) const;
    // The line of the fill that makes up for a top-up, or 0.
    std::uint64_t made_up_for(const stored_purchase& purchase, double usual_figure, const held_purchase* const* ahead,
                     std::size_t ahead_count) const;
    const other_purchase* other_along(const reading& here) const;
    void close_stretch(const reading& here, const stored_purchase& purchase, const exact_decimal& own_exact,
                       double own_distance, purchase_figures& figures);
    void judge_price(const stored_purchase& purchase, std::optional<double> usual_figure, double own_distance,
                     const held_purchase* const* ahead, std::size_t ahead_count, purchase_figures& figures);

    bool judges_slips_;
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
    std::vector<other_purchase> others_;
};
