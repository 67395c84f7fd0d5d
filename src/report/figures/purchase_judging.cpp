#include "purchase_judging.hpp"

#include <utility>

purchase_judging::purchase_judging(bool judges_slips, decided_action action)
    : judges_slips_(judges_slips), action_(std::move(action)), slots_(16)
{
}

held_purchase& purchase_judging::hold()
{
    if (end_ - first_ == slots_.size()) {
        std::vector<held_purchase> larger(slots_.size() * 2);
        for (std::uint64_t sequence = first_; sequence < end_; ++sequence) {
            larger[static_cast<std::size_t>(sequence & (larger.size() - 1))] = std::move(slot(sequence));
        }
        slots_ = std::move(larger);
    }
    held_purchase& held = slot(end_++);
    held.skipped = false;
    held.decided = false;
    held.text.clear();
    held.date = date_reading();
    held.figures = purchase_figures();
    return held;
}

purchase_judging::car_queue& purchase_judging::car(std::size_t index)
{
    while (cars_.size() <= index) {
        cars_.emplace_back(judges_slips_);
    }
    return cars_[index];
}

void purchase_judging::take()
{
    const std::uint64_t sequence = end_ - 1;
    held_purchase& held = slot(sequence);
    if (held.skipped) {
        held.decided = true;
    } else {
        held.figures.car_index = held.car_index;
        car_queue& queue = car(held.car_index);
        for (const std::size_t other : queue.other_capitals) {
            cars_[other].stretches.other_capitals_purchase(held.line_number, held.purchase.odometer,
                                                           held.car_index);
        }
        queue.undecided[queue.undecided_count++] = sequence;
        if (queue.undecided_count > car_stretches::purchases_ahead) {
            decide_oldest(queue);
        }
    }
    while (end_ - first_ > most_held) {
        held_purchase& oldest = slot(first_);
        if (!oldest.decided) {
            decide_oldest(cars_[oldest.car_index]);
        }
        action_(oldest);
        ++first_;
    }
    hand_on_decided();
}

void purchase_judging::finish()
{
    for (car_queue& queue : cars_) {
        while (queue.undecided_count > 0) {
            decide_oldest(queue);
        }
    }
    hand_on_decided();
}

void purchase_judging::link_other_capitals(std::size_t one, std::size_t other)
{
    car(one).other_capitals.push_back(other);
    car(other).other_capitals.push_back(one);
}

void purchase_judging::decide_oldest(car_queue& queue)
{
    std::array<const held_purchase*, car_stretches::purchases_ahead> ahead{};
    for (std::size_t index = 1; index < queue.undecided_count; ++index) {
        ahead[index - 1] = &slot(queue.undecided[index]);
    }
    held_purchase& oldest = slot(queue.undecided[0]);
    queue.stretches.decide(oldest, ahead.data(), queue.undecided_count - 1);
    oldest.decided = true;
    for (std::size_t index = 1; index < queue.undecided_count; ++index) {
        queue.undecided[index - 1] = queue.undecided[index];
    }
    --queue.undecided_count;
}

void purchase_judging::hand_on_decided()
{
    while (first_ < end_ && slot(first_).decided) {
        action_(slot(first_));
        ++first_;
    }
}
