#pragma once

#include "figures/car_figures.hpp"
#include "figures/period_totals.hpp"
#include "page/html_page.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// Gathers, while the file is read, what the page shows over time: each
// month's and year's sums per car type and the span of the dates; then puts
// the page's content together. Memory grows with the months and the car
// types, not with the file.
class page_builder {
public:
    // Car types in the page's tables of months and years at the most:
    // those with the most purchases. The table of car types has them all.
    static constexpr std::size_t most_car_types_in_periods = 20;
    // Car types at a glance at the most.
    static constexpr std::size_t most_glances = 8;

    void take(const stored_purchase& purchase, const purchase_figures& figures,
              const std::optional<calendar_date>& date);

    // `summary` has a row for each car type counted, by car index (or
    // fewer); `total` sums them when there are several.
    page_content finish(const car_totals& totals, const std::vector<figure_row>& summary,
                        const std::optional<figure_row>& total, economy_unit unit, const measure_units& units,
                        const std::vector<car_changes>& changes) const;

private:
    period_totals months_{period_length::month};
    period_totals years_{period_length::year};
    std::optional<calendar_date> first_date_;
    std::optional<calendar_date> last_date_;
    // Each car type's last day of purchase, by car index.
    std::vector<std::optional<calendar_date>> last_purchases_;
};
