#pragma once

#include "car_stretches.hpp"
#include "held_purchase.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The lines of the record file held until the purchases after each one in
// its car type decide its figures, then handed on in file order, skipped
// lines among them. What is held: a few purchases ahead per car type, and
// at most `most_held` lines in all; past that the oldest is decided with
// the purchases ahead of it so far (a car type bought for rarely among
// many lines of others), so memory does not grow with the file.
class purchase_judging {
public:
    static constexpr std::size_t most_held = 1024;

    using decided_action = std::function<void(held_purchase&)>;

    purchase_judging(bool judges_slips, decided_action action);

    // A slot for the next line, emptied: fill it in, then `take` it.
    held_purchase& hold();
    void take();
    // Decides and hands on every line still held; call it at the end.
    void finish();
    // Two car types that differ only in capitals: each one's stretches
    // know of the other's purchases.
    void link_other_capitals(std::size_t one, std::size_t other);

private:
    struct car_queue {
        explicit car_queue(bool judges_slips) : stretches(judges_slips) {}
        car_stretches stretches;
        // The sequence numbers of its undecided purchases, oldest first.
        std::array<std::uint64_t, car_stretches::purchases_ahead + 1> undecided{};
        std::size_t undecided_count = 0;
        std::vector<std::size_t> other_capitals;
    };

    held_purchase& slot(std::uint64_t sequence)
    {
        return slots_[static_cast<std::size_t>(sequence & (slots_.size() - 1))];
    }
    car_queue& car(std::size_t index);
    void decide_oldest(car_queue& queue);
    void hand_on_decided();

    bool judges_slips_;
    decided_action action_;
    // A ring of a power of two slots, by sequence number.
    std::vector<held_purchase> slots_;
    std::uint64_t first_ = 0;
    std::uint64_t end_ = 0;
    std::vector<car_queue> cars_;
};
