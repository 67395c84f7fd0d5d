/*
 * Judges one car type's purchases in order, giving car_stretches each one with up to four that
 * follow. The purchases pass through a ring that `at` fills in batches and `decide` reads one step
 * at a time. The judge keeps references to the log and to the car's list, so both must outlive it.
 */
#include "figures/series_judge.hpp"

#include <algorithm>

series_judge::series_judge(const purchase_log& log, const car_series& car)
    : log_(log), series_(car.judged), stretches_(car.how), read_(std::min(ring, car.judged.size() + window))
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
    if (read_up_to_ <= position) {
        // Read ahead many at once: a car type's purchases lie apart in the
        // log, and the processor waits for memory once for a batch of them
        // rather than once for each.
        const std::size_t end = std::min(series_.size(), position + read_.size() - window);
        for (; read_up_to_ < end; ++read_up_to_) {
            judged_purchase& slot = read_[read_up_to_ % read_.size()];
            const held_purchase& held = log_.held(series_[read_up_to_]);
            slot.line_number = held.line_number;
            slot.purchase = held.purchase({}, {});
        }
    }
    return read_[position % read_.size()];
}

const judged_purchase& series_judge::decide(purchase_figures& figures)
{
    const std::size_t position = next_++;
    // Call at most once for each purchase in the series: past the end this unsigned subtraction
    // would wrap.
    const std::size_t ahead_count = std::min(purchases_ahead, series_.size() - position - 1);
    std::array<const judged_purchase*, purchases_ahead> ahead{};
    for (std::size_t index = 0; index < ahead_count; ++index) {
        ahead[index] = &at(position + 1 + index);
    }
    judged_purchase& decided = at(position);
    stretches_.decide(decided, ahead.data(), ahead_count, figures);
    return decided;
}
