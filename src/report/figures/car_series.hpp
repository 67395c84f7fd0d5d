#pragma once

#include "figures/car_figures.hpp"
#include "figures/car_stretches.hpp"
#include "figures/car_type_strays.hpp"
#include "reading/purchase_log.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One car type's purchases, in the order the log shows them, which is the
// order they are judged in.
struct car_series {
    // The purchases judged, by their index in the log.
    std::vector<std::uint32_t> judged;
    // The purchases typed twice (the car type's previous purchase again, or
    // one copied from an earlier file), in order, each with the line that
    // holds it already: counted once, never among those that judge others.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> typed_twice;
    // How much is judged and, where measured, how widely its figures
    // spread: its first few dozen, and stretches spaced over the whole log.
    judging how = judging::nothing;
    double spread = 0;
    double noise_spread = 0;
    // Whether its prices are judged: not where some cost is not known, nor
    // where they spread too widely for one to stand out; how widely, where
    // measured.
    bool judges_prices = true;
    bool costs_known = true;
    double price_spread = 0;
    // The unit its readings were typed in, where all its files keep one:
    // a digit typed wrong is a digit of the reading as typed.
    distance_unit typed_distance = distance_unit::km;
    // Whether the owner marked none of its purchases a full fill (in an
    // app whose box "full" was never ticked): its figure then runs over
    // all of them.
    bool never_marked_full = false;
    // Whether its readings look typed with a point for thousands (45.800
    // for 45800): each typed with three digits after the point, and every
    // stretch of them beyond what any road vehicle burns. Its figures are
    // then no figures, and nothing of it is judged; the first reading as
    // typed, to name.
    bool thousands_point = false;
    exact_decimal first_reading;
};

// The car types of a log, in order of first appearance, each spelling of
// one joined to it unless `as_recorded` (car_totals), and each one's
// series. Where `judges_slips`, lines typed twice are found (across files
// where `several_files`) and each car type's figures as recorded are
// measured, to tell how much of it to judge.
struct log_series {
    log_series(const purchase_log& log, bool judges_slips, bool several_files);

    car_totals totals;
    // Of each of the log's spellings, its index in `totals` (in the order
    // shown, the first appearance of a spelling adds it there).
    std::vector<std::uint32_t> spelling_in_totals;
    std::vector<car_series> cars;
    // Car types typed another way once (find_car_type_strays), by their
    // index in `totals`: each counted with its car, unless taken as
    // recorded.
    std::vector<car_type_stray> strays;
};

// Calls `visit` with the index of each purchase of `log`, in the order the
// log shows them.
template <typename Visit>
void for_each_shown(const purchase_log& log, Visit visit)
{
    log.for_each_line([](const purchase_log::file_read&) {}, visit, [](const purchase_log::skipped_line&) {});
}
