/*
 * Queues the purchases of each car type in a ring and decides the oldest once enough later ones
 * stand behind it. A caller fills the slot from hold and calls take, or calls skip for a line
 * without a purchase; both number the line with end_ and mark it in lines_. While a car type's
 * spread is unknown, take only measures; decide_judging then settles how it is judged and works
 * off the backlog. Decisions reach the listener from inside take, skip and finish, and
 * pass_decided afterwards moves first_ over the decided lines.
 */
#include "purchase_judging.hpp"

#include "figure_spread.hpp"
#include "slip_thresholds.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A car type's ring once its first purchases are decided: the purchases
// ahead and the one decided, no more, so the rings of many car types stay
// in the processor's cache.
constexpr std::size_t judging_ring = 8;
// Ring positions are masked with size - 1, so judging_ring must also stay a power of two.
static_assert(judging_ring > car_stretches::purchases_ahead, "a ring holds the purchases ahead");

}  // namespace

// lines_ starts at 64 and only ever doubles, because a line's place in it is its sequence masked
// with size - 1.
purchase_judging::purchase_judging(bool judges_slips, listener& told)
    : judges_slips_(judges_slips), told_(told), lines_(64)
{
}

void purchase_judging::add_car()
{
    // Without slip judging, how the car type is judged is known from the start: nothing is
    // measured and the listener's judged is not called.
    cars_.emplace_back(judges_slips_ ? car_stretches::judging::slips : car_stretches::judging::nothing);
    cars_.back().judging_known = !judges_slips_;
}

bool purchase_judging::figures_judged(std::size_t car_index) const
{
    // Also true for a car type judged on its readings only, for one not measured yet, and for an
    // index not added.
    return car_index >= cars_.size() || cars_[car_index].stretches.how() != car_stretches::judging::all_but_figures;
}

void purchase_judging::resize(car_queue& queue, std::size_t size)
{
    // The waiting purchases are laid out anew from index 0. The size must be a power of two and no
    // less than count. For an empty ring the mask wraps to all ones, but then nothing is copied.
    std::vector<held_purchase> resized(size);
    const std::size_t mask = queue.waiting.size() - 1;
    for (std::size_t index = 0; index < queue.count; ++index) {
        resized[index] = std::move(queue.waiting[(queue.oldest + index) & mask]);
    }
    queue.waiting = std::move(resized);
    queue.oldest = 0;
}

held_purchase& purchase_judging::hold(std::size_t car_index)
{
    car_queue& queue = cars_[car_index];
    if (queue.count == queue.waiting.size()) {
        resize(queue, std::max<std::size_t>(2, queue.waiting.size() * 2));
    }
    held_purchase& held = queue.waiting[(queue.oldest + queue.count) & (queue.waiting.size() - 1)];
    // The slot lies just behind the queue and is not counted before take, so take must follow
    // before another hold or skip: this is the sequence take will give the line.
    held.sequence = end_;
    held.date = date_reading();
    if (!held.date_text.empty()) {
        held.date_text.clear();
    }
    holding_ = car_index;
    return held;
}

void purchase_judging::mark(std::uint64_t sequence, std::uint32_t owner)
{
    // Callers pass end_++, so end_ already counts the new line: the 64th line in flight doubles
    // the ring to 128 before it is written. Each line is copied by its sequence, as its place
    // changes with the mask.
    if (end_ - first_ == lines_.size()) {
        std::vector<std::uint32_t> larger(lines_.size() * 2);
        for (std::uint64_t each = first_; each < end_; ++each) {
            larger[static_cast<std::size_t>(each & (larger.size() - 1))] =
                lines_[static_cast<std::size_t>(each & (lines_.size() - 1))];
        }
        lines_ = std::move(larger);
    }
    lines_[static_cast<std::size_t>(sequence & (lines_.size() - 1))] = owner;
}

std::uint64_t purchase_judging::typed_before(car_queue& queue, const held_purchase& held)
{
    const stored_purchase& purchase = held.purchase;
    if (copies_ != nullptr) {
        if (const std::uint64_t copied = copies_->earlier_copy(holding_, purchase, held.line_number); copied != 0) {
            return copied;
        }
    }
    const typed_numbers numbers{purchase.odometer, purchase.fuel_quantity, purchase.total_cost};
    if (queue.last_line != 0 && numbers == queue.last_typed) {
        return queue.last_line;
    }
    queue.last_typed = numbers;
    queue.last_line = held.line_number;
    return 0;
}

void purchase_judging::take()
{
    car_queue& queue = cars_[holding_];
    held_purchase& held = queue.waiting[(queue.oldest + queue.count) & (queue.waiting.size() - 1)];
    // A line typed twice, or copied from an earlier file, is decided at
    // once, so it is never among the purchases that judge the others.
    if (judges_slips_) {
        if (const std::uint64_t earlier = typed_before(queue, held); earlier != 0) {
            purchase_figures figures = no_figures_;
            figures.car_index = holding_;
            figures.note = purchase_note::recorded_twice;
            figures.in_prices = false;
            figures.start_line = earlier;
            // count is not raised for this line, so the car type's next hold reuses the slot.
            mark(end_++, decided_line);
            told_.decided(held, figures);
            pass_decided();
            return;
        }
    }
    mark(end_++, static_cast<std::uint32_t>(holding_));
    ++queue.count;
    if (!queue.judging_known) {
        measure(queue, held);
        if (queue.figures.size() == slip_thresholds::figures_to_measure_spread) {
            decide_judging(holding_);
        }
    } else if (queue.count > car_stretches::purchases_ahead) {
        decide_oldest(queue);
    }
    pass_decided();
}

void purchase_judging::skip()
{
    mark(end_++, decided_line);
    pass_decided();
}

void purchase_judging::finish()
{
    for (std::size_t index = 0; index < cars_.size(); ++index) {
        // A car type still being measured is settled with what it has. Its last purchases are then
        // decided with fewer and fewer ahead, the very last with none.
        decide_judging(index);
        while (cars_[index].count > 0) {
            decide_oldest(cars_[index]);
        }
    }
    pass_decided();
}

void purchase_judging::measure(car_queue& queue, const held_purchase& held)
{
    const stored_purchase& purchase = held.purchase;
    ++queue.purchases;
    // take has already counted this purchase, so a count above 1 means one came before it. 40
    // litres from reading 1000 to 1500 give 100 * 40 / 500 = 8. A reading not above the last gives
    // no figure, yet becomes the one the next is measured from.
    if (queue.count > 1 && purchase.odometer > queue.last_odometer) {
        queue.figures.push_back(100 * purchase.fuel_quantity / (purchase.odometer - queue.last_odometer));
    }
    queue.last_odometer = purchase.odometer;
}

void purchase_judging::decide_judging(std::size_t car_index)
{
    car_queue& queue = cars_[car_index];
    if (queue.judging_known) {
        return;
    }
    queue.judging_known = true;
    if (queue.purchases < slip_thresholds::fewest_purchases_judged) {
        queue.stretches.set_judging(car_stretches::judging::readings_only);
    } else {
        queue.spread = middle_half_spread(std::move(queue.figures));
        queue.stretches.set_spread(queue.spread);
        if (queue.spread > slip_thresholds::widest_judged_spread) {
            queue.stretches.set_judging(car_stretches::judging::all_but_figures);
        }
    }
    // The swap gives the memory back, which clear would keep for as long as the car type lives.
    std::vector<double>().swap(queue.figures);
    told_.judged(car_index);
    while (queue.count > car_stretches::purchases_ahead) {
        decide_oldest(queue);
    }
    if (queue.waiting.size() > judging_ring) {
        resize(queue, judging_ring);
    }
}

void purchase_judging::decide_oldest(car_queue& queue)
{
    const std::size_t mask = queue.waiting.size() - 1;
    std::array<const held_purchase*, car_stretches::purchases_ahead> ahead{};
    // At least one purchase must be waiting, or count - 1 would wrap around.
    const std::size_t ahead_count = std::min(queue.count - 1, ahead.size());
    for (std::size_t index = 0; index < ahead_count; ++index) {
        ahead[index] = &queue.waiting[(queue.oldest + 1 + index) & mask];
    }
    held_purchase& oldest = queue.waiting[queue.oldest];
    // Copied from an empty one the compiler cannot see into, rather than
    // built: an object this large is built with a string instruction slow
    // to start.
    purchase_figures figures = no_figures_;
    // The queue must be an element of cars_, since its index is its distance from the first one.
    figures.car_index = static_cast<std::size_t>(&queue - cars_.data());
    queue.stretches.decide(oldest, ahead.data(), ahead_count, figures);
    lines_[static_cast<std::size_t>(oldest.sequence & (lines_.size() - 1))] = decided_line;
    told_.decided(oldest, figures);
    // The slot is given up only after the listener returns, as the listener works on the purchase
    // in place.
    queue.oldest = (queue.oldest + 1) & mask;
    --queue.count;
}

void purchase_judging::pass_decided()
{
    const std::size_t mask = lines_.size() - 1;
    for (;;) {
        while (first_ < end_ && lines_[static_cast<std::size_t>(first_ & mask)] == decided_line) {
            ++first_;
        }
        if (end_ - first_ <= most_held) {
            return;
        }
        // Too many lines wait: the oldest is decided with what follows it.
        const std::uint32_t owner = lines_[static_cast<std::size_t>(first_ & mask)];
        // first_ stands on an undecided line here, which is the oldest of its owner. Settling the
        // judging may already decide it; if not, it is decided below, so each round frees at least
        // one line. A car type with too few purchases by now stays on readings only for the rest
        // of the file.
        decide_judging(owner);
        if (lines_[static_cast<std::size_t>(first_ & mask)] != decided_line) {
            decide_oldest(cars_[owner]);
        }
    }
}
