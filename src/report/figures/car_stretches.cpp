#include "car_stretches.hpp"

#include "figure_quotient.hpp"
#include "slip_thresholds.hpp"

#include <array>

namespace {

using namespace slip_thresholds;

// A top-up, and up to two more after it, before the fill making up.
constexpr std::size_t most_purchases_made_up_for = 3;
// Purchases of other capitals remembered along an open stretch.
constexpr std::size_t others_remembered = 16;

enum class value_kind { figure, distance, price };

// The values of the purchases ahead, each from the reading before it, for
// a usual value while the car type has few of its own yet.
std::size_t values_ahead(double odometer, const held_purchase* const* ahead, std::size_t ahead_count,
                         value_kind kind, std::array<double, car_stretches::purchases_ahead>& values)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < ahead_count && index < values.size(); ++index) {
        const stored_purchase& next = ahead[index]->purchase;
        const double distance = next.odometer - odometer;
        odometer = next.odometer;
        if (kind == value_kind::price) {
            values[count++] = next.total_cost / next.fuel_quantity;
        } else if (distance > 0) {
            values[count++] = kind == value_kind::figure ? 100 * next.fuel_quantity / distance : distance;
        }
    }
    return count;
}

std::optional<double> usual_value(const usual_values& kept, double odometer, const held_purchase* const* ahead,
                                  std::size_t ahead_count, value_kind kind)
{
    if (kept.full()) {
        return kept.full_median();
    }
    std::array<double, car_stretches::purchases_ahead> values{};
    const std::size_t count = values_ahead(odometer, ahead, ahead_count, kind, values);
    return kept.median(values.data(), count);
}

}  // namespace

void car_stretches::decide(held_purchase& held, const held_purchase* const* ahead, std::size_t ahead_count)
{
    purchase_figures& figures = held.figures;
    const stored_purchase& purchase = held.purchase;
    const reading here{purchase.odometer, purchase.exact_odometer, held.line_number};
    if (!started_) {
        if (judges_slips_ && first_is_out_of_order(held, ahead, ahead_count)) {
            figures.note = purchase_note::mistyped_reading;
            figures.next_odometer = ahead[0]->purchase.odometer;
            figures.next_line = ahead[0]->line_number;
            return;
        }
        start_at(here);
        judge_price(purchase, std::nullopt, 0, ahead, ahead_count, figures);
        return;
    }
    figures.start_odometer = last_.odometer;
    figures.start_line = last_.line;
    const exact_decimal own_exact = exact_difference(here.exact, last_.exact);
    const double own_distance = nearest_double_or(own_exact, here.odometer - last_.odometer);
    // Asked of the exact distance where there is one.
    const bool above = own_exact.held ? own_exact.units > 0 : own_distance > 0;
    if (judges_slips_ && ahead_count > 0 && here.odometer != last_.odometer) {
        const held_purchase& next = *ahead[0];
        // Above the next reading but not the one after, it is as likely
        // that the next is too low: that one is judged in its turn.
        const bool too_high = here.odometer > next.purchase.odometer &&
                              (ahead_count < 2 || here.odometer > ahead[1]->purchase.odometer);
        if (next.purchase.odometer > last_.odometer && (!above || too_high)) {
            figures.note = purchase_note::mistyped_reading;
            figures.next_odometer = next.purchase.odometer;
            figures.next_line = next.line_number;
            carry(purchase);
            return;
        }
    }
    if (!above) {
        // The next stretch runs from this reading, as typed.
        figures.note = purchase_note::reading_not_above_previous;
        start_at(here);
        return;
    }
    std::optional<double> usual_figure;
    if (judges_slips_) {
        // Compared as products, so no division waits.
        const double own_litres = 100 * (litres_since_last_ + purchase.fuel_quantity);
        if (!figures_.full() || own_litres < far_below * figures_.full_median() * own_distance) {
            usual_figure = usual_value(figures_, here.odometer, ahead, ahead_count, value_kind::figure);
        }
        if (usual_figure && own_litres < far_below * *usual_figure * own_distance) {
            if (const std::uint64_t fill_line = made_up_for(purchase, *usual_figure, ahead, ahead_count)) {
                figures.note = purchase_note::top_up;
                figures.next_line = fill_line;
                carry(purchase);
                litres_since_last_ = 0;
                last_ = here;
                judge_price(purchase, usual_figure, own_distance, ahead, ahead_count, figures);
                return;
            }
            const std::optional<double> usual_distance =
                usual_value(distances_, here.odometer, ahead, ahead_count, value_kind::distance);
            if (usual_distance && own_distance > far_longer * *usual_distance) {
                const other_purchase* other = other_along(here);
                figures.note = other != nullptr ? purchase_note::spans_other_capitals : purchase_note::fill_not_recorded;
                if (other != nullptr) {
                    figures.next_line = other->line;
                    figures.other_car_index = other->car_index;
                }
                figures.start_odometer = anchor_.odometer;
                figures.start_line = anchor_.line;
                figures.exact_distance_km = exact_difference(here.exact, anchor_.exact);
                figures.distance_km =
                    nearest_double_or(figures.exact_distance_km, here.odometer - anchor_.odometer);
                start_at(here);
                return;
            }
        }
    }
    close_stretch(here, purchase, own_exact, own_distance, figures);
    judge_price(purchase, usual_figure, own_distance, ahead, ahead_count, figures);
}

void car_stretches::other_capitals_purchase(std::uint64_t line_number, double odometer, std::size_t car_index)
{
    if (others_.size() == others_remembered) {
        others_.erase(others_.begin());
    }
    others_.push_back({line_number, odometer, car_index});
}

void car_stretches::start_at(const reading& here)
{
    started_ = true;
    anchor_ = here;
    last_ = here;
    carried_litres_ = decimal_sum();
    carried_cost_ = decimal_sum();
    carried_any_ = false;
    litres_since_last_ = 0;
    while (!others_.empty() && others_.front().line < here.line) {
        others_.erase(others_.begin());
    }
}

void car_stretches::carry(const stored_purchase& purchase)
{
    carried_litres_.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
    carried_cost_.add(purchase.total_cost, purchase.exact_total_cost);
    carried_any_ = true;
    litres_since_last_ += purchase.fuel_quantity;
}

bool car_stretches::first_is_out_of_order(const held_purchase& held, const held_purchase* const* ahead,
                                          std::size_t ahead_count) const
{
    // Above the next two readings, while those rise.
    return ahead_count >= 2 && held.purchase.odometer > ahead[1]->purchase.odometer &&
           ahead[0]->purchase.odometer < ahead[1]->purchase.odometer;
}

std::uint64_t car_stretches::made_up_for(const stored_purchase& purchase, double usual_figure,
                                const held_purchase* const* ahead, std::size_t ahead_count) const
{
    double litres = carried_litres_.value() + purchase.fuel_quantity;
    double odometer = purchase.odometer;
    for (std::size_t index = 0; index < ahead_count && index < most_purchases_made_up_for; ++index) {
        const stored_purchase& next = ahead[index]->purchase;
        if (!(next.odometer > odometer)) {
            return 0;
        }
        const double next_figure = 100 * next.fuel_quantity / (next.odometer - odometer);
        litres += next.fuel_quantity;
        if (next_figure > far_above * usual_figure) {
            const double together = 100 * litres / (next.odometer - anchor_.odometer);
            return together >= near_below * usual_figure && together <= near_above * usual_figure
                       ? ahead[index]->line_number
                       : 0;
        }
        if (!(next_figure < far_below * usual_figure)) {
            return 0;
        }
        odometer = next.odometer;
    }
    return 0;
}

const car_stretches::other_purchase* car_stretches::other_along(const reading& here) const
{
    for (const other_purchase& other : others_) {
        if (other.line > anchor_.line && other.line < here.line && other.odometer > anchor_.odometer &&
            other.odometer < here.odometer) {
            return &other;
        }
    }
    return nullptr;
}

void car_stretches::close_stretch(const reading& here, const stored_purchase& purchase,
                                  const exact_decimal& own_exact, double own_distance, purchase_figures& figures)
{
    figures.start_odometer = anchor_.odometer;
    figures.start_line = anchor_.line;
    // Nearly always the stretch starts at the last reading.
    if (anchor_.line == last_.line) {
        figures.exact_distance_km = own_exact;
        figures.distance_km = own_distance;
    } else {
        figures.exact_distance_km = exact_difference(here.exact, anchor_.exact);
        figures.distance_km = nearest_double_or(figures.exact_distance_km, here.odometer - anchor_.odometer);
    }
    if (carried_any_) {
        decimal_sum litres = carried_litres_;
        decimal_sum cost = carried_cost_;
        litres.add(purchase.fuel_quantity, purchase.exact_fuel_quantity);
        cost.add(purchase.total_cost, purchase.exact_total_cost);
        figures.stretch_litres = litres.value();
        figures.exact_stretch_litres = litres.exact();
        figures.stretch_cost = cost.value();
        figures.exact_stretch_cost = cost.exact();
        figures.note = purchase_note::closes_a_stretch;
    } else {
        figures.stretch_litres = purchase.fuel_quantity;
        figures.exact_stretch_litres = purchase.exact_fuel_quantity;
        figures.stretch_cost = purchase.total_cost;
        figures.exact_stretch_cost = purchase.exact_total_cost;
    }
    figures.in_consumption = true;
    figures.litres_per_100km = figure_quotient(figures.stretch_litres, figures.exact_stretch_litres,
                                               *figures.distance_km, figures.exact_distance_km, 100);
    if (judges_slips_) {
        if (figures.litres_per_100km) {
            figures_.add(*figures.litres_per_100km);
        }
        distances_.add(*figures.distance_km);
    }
    start_at(here);
}

void car_stretches::judge_price(const stored_purchase& purchase, std::optional<double> usual_figure,
                                double own_distance, const held_purchase* const* ahead, std::size_t ahead_count,
                                purchase_figures& figures)
{
    if (!judges_slips_) {
        return;
    }
    const double price = purchase.total_cost / purchase.fuel_quantity;
    if (prices_.full()) {
        const double usual = prices_.full_median();
        if (price >= price_below * usual && price <= price_above * usual) {
            prices_.add(price);
            return;
        }
    }
    const std::optional<double> usual = usual_value(prices_, purchase.odometer, ahead, ahead_count, value_kind::price);
    if (!usual || (price >= price_below * *usual && price <= price_above * *usual)) {
        prices_.add(price);
        return;
    }
    if (in_question(figures.note)) {
        return;
    }
    figures.usual_price = *usual;
    figures.note = purchase_note::price_far_off;
    // Typed the other way round, the litres and the cost would give a
    // usual price, and a usual figure where there is one.
    const double swapped_price = purchase.fuel_quantity / purchase.total_cost;
    if (!(swapped_price >= price_below * *usual && swapped_price <= price_above * *usual)) {
        return;
    }
    if (own_distance > 0) {
        if (!usual_figure) {
            usual_figure = usual_value(figures_, purchase.odometer, ahead, ahead_count, value_kind::figure);
        }
        const double swapped_figure = 100 * (litres_since_last_ + purchase.total_cost) / own_distance;
        if (usual_figure &&
            !(swapped_figure >= far_below * *usual_figure && swapped_figure <= far_above * *usual_figure)) {
            return;
        }
    }
    figures.note = purchase_note::litres_and_cost_swapped;
}
