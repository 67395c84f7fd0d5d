#include "figures/price_rules.hpp"

#include "slip_rules/slip_thresholds.hpp"

#include <cmath>

using namespace slip_thresholds;

namespace {

bool near_usual(double price, double usual)
{
    return within(price, usual, near_below, near_above);
}

// The usual figure, where there is one to judge the litres by: a stretch
// runs to this purchase from a reading below it.
std::optional<double> figure_of_stretch(const stretch_window& window)
{
    return window.how == judging::slips && window.started && window.above ? window.figure : std::nullopt;
}

// Whether the figure is within a fifth of the usual with the cost taken as
// the litres.
bool figure_usual_swapped(const stretch_window& window, double figure)
{
    return within(100 * (window.litres_since_last + window.purchase->total_cost), figure * window.own_distance,
                  near_below, near_above);
}

// Litres and cost typed the other way round at a price not far off:
// swapped back, price and figure are both usual. As typed the price is off
// by the price squared, which no pump's price does and comes back. Near a
// price of 1 a swap changes neither the price nor the figure enough to tell.
bool swapped_at_any_price(const stretch_window& window, double usual, std::optional<double> after)
{
    const stored_purchase& purchase = *window.purchase;
    const double swapped = purchase.fuel_quantity / purchase.total_cost;
    const auto tellable = [](double price) { return !within(price, 1, 1 / untellable_swap, untellable_swap); };
    if (window.how != judging::slips || !window.started || !window.above || !tellable(swapped) ||
        !tellable(usual) || !near_usual(swapped, usual) ||
        (after && near_usual(purchase.total_cost / purchase.fuel_quantity, *after))) {
        return false;
    }
    const std::optional<double> figure = window.figure;
    return figure && figure_usual_swapped(window, *figure);
}

// A price far off mended where the mending is clear: it gives a price near
// the usual, and litres that fit the stretch.
price_verdict mended(const stretch_window& window, double usual)
{
    const stored_purchase& purchase = *window.purchase;
    const double price = purchase.total_cost / purchase.fuel_quantity;
    const std::optional<double> figure = figure_of_stretch(window);
    const auto usual_litres = [&](double litres) {
        return within(100 * (window.litres_since_last + litres), *figure * window.own_distance, far_off_below,
                      far_off_above);
    };
    price_verdict verdict;
    verdict.usual = usual;
    // Swapped back the price and the figure are both usual; litres taken
    // otherwise change the figures, which are judged.
    if (window.how == judging::slips && near_usual(purchase.fuel_quantity / purchase.total_cost, usual) &&
        (!figure || figure_usual_swapped(window, *figure))) {
        verdict.what = price_verdict::kind::swapped;
        return verdict;
    }
    const auto closeness = [&](int power) { return distance_from_usual(price * std::pow(10.0, power), usual); };
    // The cost off by a power of ten, where the litres as typed fit.
    if (!figure || usual_litres(purchase.fuel_quantity)) {
        if (const std::optional<int> power = fitting_power_of_ten(
                [&](int each) { return near_usual(price * std::pow(10.0, each), usual); }, closeness)) {
            verdict.what = price_verdict::kind::cost_scaled;
            verdict.power = *power;
        }
        return verdict;
    }
    // The litres off by a power of ten, where the litres mended fit.
    if (const std::optional<int> power = fitting_power_of_ten(
            [&](int each) {
                return near_usual(price * std::pow(10.0, each), usual) &&
                       usual_litres(purchase.fuel_quantity * std::pow(10.0, -each));
            },
            closeness)) {
        verdict.what = price_verdict::kind::litres_scaled;
        verdict.power = -*power;
    }
    return verdict;
}

}  // namespace

price_verdict judge_price(const stretch_window& window)
{
    const stored_purchase& purchase = *window.purchase;
    const usual_values& prices = *window.prices;
    const double price = purchase.total_cost / purchase.fuel_quantity;
    // Most purchases have a price like the last few.
    if (prices.full() && near_usual(price, prices.last_median())) {
        return {};
    }
    const std::optional<double> usual = usual_around(prices, purchase.odometer, window, value_kind::price);
    if (!usual || near_usual(price, *usual)) {
        return {};
    }
    const std::optional<double> after = price_ahead(window);
    if (swapped_at_any_price(window, *usual, after)) {
        price_verdict verdict;
        verdict.what = price_verdict::kind::swapped;
        verdict.usual = usual;
        return verdict;
    }
    // Near the usual around it, or far from it but like the purchases after
    // it or the last few before it: the price moved for good.
    const std::optional<double> latest = prices.latest();
    if (within(price, *usual, far_off_below, far_off_above) ||
        (after && within(price, *after, far_off_below, far_off_above)) || (latest && near_usual(price, *latest))) {
        return {};
    }
    price_verdict verdict = mended(window, *usual);
    if (verdict.what != price_verdict::kind::usual) {
        return verdict;
    }
    verdict.what = price_verdict::kind::far_off;
    // Where the litres put the stretch far from the usual figure too, they
    // are what looks wrong.
    if (const std::optional<double> figure = figure_of_stretch(window)) {
        verdict.litres_doubtful = !within(100 * (window.litres_since_last + purchase.fuel_quantity),
                                          *figure * window.own_distance, far_below, far_above);
    }
    return verdict;
}
