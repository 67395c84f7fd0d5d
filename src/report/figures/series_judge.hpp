#pragma once

#include "figures/car_series.hpp"
#include "figures/car_stretches.hpp"
#include "figures/judged_purchase.hpp"
#include "figures/purchase_figures.hpp"
#include "reading/purchase_log.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One car type's purchases judged one after the other, in the order of its
// series, each with the purchases after it that judging looks at: always
// the same ones, however the log's lines of car types interleave.
class series_judge {
public:
    // The purchases `car` judges, of `log`, judged as it says.
    series_judge(const purchase_log& log, const car_series& car);

    // Decides the next purchase: its figures (their car index is the
    // caller's), and its numbers, mended where a slip is mended.
    const judged_purchase& decide(purchase_figures& figures);

private:
    static constexpr std::size_t window = purchases_ahead + 1;
    // The purchases read ahead of the one decided, window and batch (of a
    // short series, all of it: a fleet has many).
    static constexpr std::size_t ring = 64;

    judged_purchase& at(std::size_t position);

    const purchase_log& log_;
    const std::vector<std::uint32_t>& series_;
    car_stretches stretches_;
    std::size_t next_ = 0;
    // The purchases from the next on, as read: a ring, each read once.
    std::vector<judged_purchase> read_;
    std::size_t read_up_to_ = 0;
};
