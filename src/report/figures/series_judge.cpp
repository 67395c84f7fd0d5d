#include "figures/series_judge.hpp"

#include <algorithm>

namespace {

constexpr std::size_t prefetch_distance = 16;

}  // namespace

series_judge::series_judge(const purchase_log& log, const car_series& car)
    : log_(log), series_(car.judged), stretches_(car.how)
{
    stretches_.set_never_marked_full(car.never_marked_full);
    stretches_.set_typed_unit(car.typed_distance);
    stretches_.set_judges_prices(car.judges_prices);
    if (car.how == judging::slips || car.how == judging::all_but_figures) {
        stretches_.set_spread(car.spread, car.noise_spread);
    }
}

judged_purchase& series_judge::at(std::size_t position)
{
    while (read_up_to_ <= position) {
        // The log is read from memory far ahead of its use: a car type's
        // purchases lie apart, where the processor does not guess the next.
        if (read_up_to_ + prefetch_distance < series_.size()) {
            log_.prefetch(series_[read_up_to_ + prefetch_distance]);
        }
        judged_purchase& slot = read_[read_up_to_ % window];
        const held_purchase& held = log_.held(series_[read_up_to_]);
        slot.line_number = held.line_number;
        slot.purchase = held.purchase({}, {});
        ++read_up_to_;
    }
    return read_[position % window];
}

const judged_purchase& series_judge::decide(purchase_figures& figures)
{
    const std::size_t position = next_++;
    const std::size_t ahead_count = std::min(purchases_ahead, series_.size() - position - 1);
    std::array<const judged_purchase*, purchases_ahead> ahead{};
    for (std::size_t index = 0; index < ahead_count; ++index) {
        ahead[index] = &at(position + 1 + index);
    }
    judged_purchase& decided = at(position);
    stretches_.decide(decided, ahead.data(), ahead_count, figures);
    return decided;
}
