/*
 * Gathers purchases into sums by month or year and, within each, by car type index; a period's
 * integer key serves for grouping, ordering and naming.
 */
#include "figures/period_totals.hpp"

#include <algorithm>

void period_totals::add(const calendar_date& date, const stored_purchase& purchase, const purchase_figures& figures)
{
    // March 2026 gives 202603, so numeric order is calendar order.
    const std::int32_t period = length_ == period_length::month ? date.year * 100 + date.month : date.year;
    std::vector<period_sums>& cars = periods_[period];
    // Car types passed over by the growth get empty sums, with no purchases.
    if (cars.size() <= figures.car_index) {
        cars.resize(figures.car_index + 1);
    }
    cars[figures.car_index].add(purchase, figures);
}

std::vector<std::int32_t> period_totals::periods() const
{
    std::vector<std::int32_t> in_order;
    in_order.reserve(periods_.size());
    for (const auto& period : periods_) {
        in_order.push_back(period.first);
    }
    std::sort(in_order.begin(), in_order.end());
    return in_order;
}

std::string period_totals::period_name(std::int32_t period) const
{
    return length_ == period_length::month ? iso_date_text(period / 100, period % 100, 0) : iso_date_text(period, 0, 0);
}
