#pragma once

#include "car_stretches.hpp"
#include "copied_purchases.hpp"
#include "held_purchase.hpp"
#include "purchase_figures.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// Each car type's purchases held until the purchases after each one decide
// its figures, then handed on, in the car type's order. First, each car
// type's figures as recorded are measured: where they spread too widely
// for a slip to stand out, its figures are not judged. What is held: a car
// type's purchases until that is known (its first few dozen) and then a
// few purchases ahead; and of every line of the file, skipped lines too,
// whether it is decided, so that what must be told in file order can wait
// for the lines before it (`first_undecided`). Past `most_held` lines in
// flight the oldest is decided with what follows it so far (a car type
// bought for rarely among many lines of others), so memory does not grow
// with the file.
class purchase_judging {
public:
    static constexpr std::size_t most_held = 1024;

    // What is told as purchases are decided.
    class listener {
    public:
        // A purchase decided, with its figures.
        virtual void decided(held_purchase& held, const purchase_figures& figures) = 0;
        // How a car type is judged is known (before any of its purchases
        // is decided).
        virtual void judged(std::size_t car_index) = 0;

    protected:
        listener() = default;
        listener(const listener&) = default;
        listener& operator=(const listener&) = default;
        ~listener() = default;
    };

    purchase_judging(bool judges_slips, listener& told);

    // Names a purchase copied from an earlier record file typed twice;
    // call it before the first line.
    void watch_copies(copied_purchases* copies) { copies_ = copies; }
    // A car type not seen before: it takes the next car index.
    void add_car();
    // A slot for the next purchase, of car `car_index`, emptied: fill it
    // in, then `take` it.
    held_purchase& hold(std::size_t car_index);
    void take();
    // A line that is no purchase: decided at once.
    void skip();
    // Decides every purchase still held; call it at the end.
    void finish();

    // The sequence the next line gets, and the first not yet decided:
    // every line before it is.
    std::uint64_t next_sequence() const { return end_; }
    std::uint64_t first_undecided() const { return first_; }

    // Whether a car type's figures are judged, once that is known; if not,
    // how widely they spread.
    bool figures_judged(std::size_t car_index) const;
    double spread(std::size_t car_index) const { return cars_[car_index].spread; }

private:
    // The car index of an undecided line, by sequence.
    static constexpr std::uint32_t decided_line = ~std::uint32_t{0};

    struct typed_numbers {
        double odometer = 0;
        double litres = 0;
        double cost = 0;
        bool operator==(const typed_numbers& other) const
        {
            return odometer == other.odometer && litres == other.litres && cost == other.cost;
        }
    };
    struct car_queue {
        explicit car_queue(car_stretches::judging how) : stretches(how) {}
        car_stretches stretches;
        bool judging_known = false;
        // Its undecided purchases, oldest first: a ring of a power of two,
        // grown while its first purchases wait and shrunk after.
        std::vector<held_purchase> waiting;
        std::size_t oldest = 0;
        std::size_t count = 0;
        // Its figures as recorded, and how many purchases, until their
        // spread is measured.
        std::vector<double> figures;
        std::size_t purchases = 0;
        double last_odometer = 0;
        // The numbers of its last purchase as typed, and its line (0 for
        // none yet), to know a line typed twice.
        typed_numbers last_typed;
        std::uint64_t last_line = 0;
        double spread = 0;
    };

    void resize(car_queue& queue, std::size_t size);
    void measure(car_queue& queue, const held_purchase& held);
    // The line that holds this purchase already, typed right before in its
    // car type or in an earlier record file; 0 when none does.
    std::uint64_t typed_before(car_queue& queue, const held_purchase& held);
    void decide_judging(std::size_t car_index);
    void decide_oldest(car_queue& queue);
    void mark(std::uint64_t sequence, std::uint32_t owner);
    void pass_decided();

    bool judges_slips_;
    listener& told_;
    copied_purchases* copies_ = nullptr;
    // Of every line in flight, by sequence: its car index, or that it is
    // decided. A ring of a power of two.
    std::vector<std::uint32_t> lines_;
    std::uint64_t first_ = 0;
    std::uint64_t end_ = 0;
    std::vector<car_queue> cars_;
    std::size_t holding_ = 0;
    purchase_figures no_figures_;
};
