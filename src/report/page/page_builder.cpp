/*
 * Sums dated purchases by month and by year as they come in, then turns the sums into the page's
 * content. take is called for each purchase first; finish then reads what it gathered, together
 * with the totals and summary worked out elsewhere. A car index ties it all together: it is the
 * position in the summary, the totals, the last purchases and a period's cars. One order by
 * purchases decides which car types get a card, a place in the period tables and a colour.
 */
#include "page/page_builder.hpp"

#include "writing/report_rows.hpp"
#include "writing/svg_frame.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The months table shows the last months of the file; spans longer than
// this show years in the charts rather than months.
constexpr std::int32_t months_in_table = 24;
constexpr std::int32_t months_at_a_glance = 12;
// A span of 120 months is still drawn by month; 121 months are drawn by year.
constexpr std::int32_t most_months_in_charts = 120;

// Numbers months without a gap at the new year, so that spans are plain subtraction: December 2025
// is 24311 and January 2026 is 24312.
std::int32_t month_number(const calendar_date& date)
{
    return date.year * 12 + date.month - 1;
}

// A month's number from its period key, 202601 for January 2026, and back.
std::int32_t month_number_of_period(std::int32_t period)
{
    return (period / 100) * 12 + period % 100 - 1;
}

std::int32_t period_of_month_number(std::int32_t month)
{
    // 24311 is year 2025 with 11 left over, which gives 202512.
    return (month / 12) * 100 + month % 12 + 1;
}

// The car indexes in the order of most purchases, the first found first.
std::vector<std::size_t> by_most_purchases(const std::vector<figure_row>& summary)
{
    std::vector<std::size_t> order(summary.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indexes are sorted, not rows, so they still fit the other lists. The stable sort keeps ties
    // in file order: purchases of 4, 9 and 9 give 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return summary[a].purchases > summary[b].purchases; });
    return order;
}

}  // namespace

void page_builder::take(const stored_purchase& purchase, const purchase_figures& figures,
                        const std::optional<calendar_date>& date)
{
    // An undated purchase changes nothing here.
    if (!date) {
        return;
    }
    months_.add(*date, purchase, figures);
    years_.add(*date, purchase, figures);
    // Grows when a new car index turns up; indexes skipped on the way hold no date.
    if (last_purchases_.size() <= figures.car_index) {
        last_purchases_.resize(figures.car_index + 1);
    }
    std::optional<calendar_date>& last_purchase = last_purchases_[figures.car_index];
    // Compared by date, as purchases need not come in order of time.
    if (!last_purchase || date->key() > last_purchase->key()) {
        last_purchase = date;
    }
    if (!first_date_ || date->key() < first_date_->key()) {
        first_date_ = date;
    }
    if (!last_date_ || date->key() > last_date_->key()) {
        last_date_ = date;
    }
}

// The summary must hold a row for each car index, in that order and with those without purchases,
// as positions in it are used to index the totals.
page_content page_builder::finish(const car_totals& totals, const std::vector<figure_row>& summary,
                                  const std::optional<figure_row>& total, economy_unit unit,
                                  const measure_units& units, const std::vector<car_changes>& changes) const
{
    page_content content;
    content.unit = unit;
    content.units = units;
    content.first_date = first_date_;
    content.last_date = last_date_;

    // The table of car types has every one; the tables of months and
    // years keep those with the most purchases, in the order the file has
    // them.
    std::vector<std::size_t> order = by_most_purchases(summary);
    std::vector<bool> shown(summary.size(), false);
    for (std::size_t place = 0; place < order.size(); ++place) {
        // Rows without a purchase sort last, so skipping them uses up no place.
        if (summary[order[place]].purchases == 0) {
            continue;
        }
        if (place < most_car_types_in_periods) {
            shown[order[place]] = true;
            ++content.car_types_in_periods;
        } else {
            ++content.car_types_left_out_of_periods;
        }
    }
    // Dropping rows shifts positions, so the code below goes on indexing summary, not
    // content.summary.
    for (const figure_row& row : summary) {
        if (row.purchases > 0) {
            content.summary.push_back(row);
        }
    }
    content.summary_total = total;

    // At a glance: the car types with the most purchases, most first.
    const std::int32_t last_month = last_date_ ? month_number(*last_date_) : 0;
    for (const std::size_t index : order) {
        if (summary[index].purchases == 0) {
            continue;
        }
        // With the cards full, the loop runs on to count the rest.
        if (content.glances.size() == most_glances) {
            ++content.glances_left_out;
            continue;
        }
        page_content::glance glance;
        glance.row = summary[index];
        // The list is too short for this index if no dated purchase reached it.
        glance.last_purchase = index < last_purchases_.size() ? last_purchases_[index] : std::nullopt;
        glance.figures_judged = totals.cars()[index].figures_judged;
        glance.prices_judged = totals.cars()[index].prices_judged;
        glance.never_marked_full = totals.cars()[index].never_marked_full;
        glance.in_question = totals.cars()[index].in_question;
        for (const car_changes& car : changes) {
            if (car.car_index == index) {
                // Taking the last entry relies on the changes being in order of time.
                glance.latest_change = car.changes.empty() ? std::nullopt : std::optional(car.changes.back());
                glance.season = car.season;
            }
        }
        for (const std::int32_t period : months_.periods()) {
            const std::vector<period_sums>& cars = months_.cars(period);
            // The last month counts as one of the twelve: with 24312 as the last, 24301 is in and
            // 24300 is out.
            if (last_month - month_number_of_period(period) < months_at_a_glance && index < cars.size() &&
                glance.cost_last_12_months) {
                // One month with an unknown cost empties the sum, and the test above keeps it
                // empty.
                glance.cost_last_12_months = cars[index].costs_unknown > 0
                                                 ? std::nullopt
                                                 : std::optional(*glance.cost_last_12_months + cars[index].cost.value());
            }
        }
        content.glances.push_back(glance);
    }

    const auto rows_shown = [&](const period_totals& periods, std::int32_t first_period) {
        std::vector<period_figure_row> rows;
        for (period_figure_row& each : period_figure_rows(periods, totals, total_name, unit, first_period)) {
            // Total rows stay whichever car types are shown.
            if (each.total || (each.car_index < shown.size() && shown[each.car_index])) {
                rows.push_back(std::move(each));
            }
        }
        return rows;
    };
    // The two dates are set together in take, so testing one is enough.
    if (first_date_ && first_date_->year != last_date_->year) {
        content.year_rows = rows_shown(years_, 0);
    }
    if (last_date_) {
        // Going back 23 months from January 2026 gives 202402, which makes 24 with both ends.
        content.month_rows = rows_shown(months_, period_of_month_number(last_month - (months_in_table - 1)));
    }
    const std::int32_t month_span = first_date_ ? last_month - month_number(*first_date_) + 1 : 0;

    // Over time: months, or years over a long span; a colour for each car
    // type with the most purchases, the rest together.
    spending_over_time& spending = content.spending;
    spending.by_year = month_span > most_months_in_charts;
    const period_totals& slots = spending.by_year ? years_ : months_;
    if (first_date_) {
        spending.first_slot = spending.by_year ? first_date_->year : month_number(*first_date_);
        const std::int32_t last_slot = spending.by_year ? last_date_->year : month_number(*last_date_);
        const std::int32_t slot_count = last_slot - spending.first_slot + 1;
        spending.slot_count = static_cast<std::size_t>(slot_count);
    }
    // -1 marks a car type without a colour of its own.
    std::vector<std::ptrdiff_t> colour_of(summary.size(), -1);
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::size_t index = order[place];
        if (summary[index].purchases == 0) {
            continue;
        }
        if (spending.cars.size() < chart_palette.size()) {
            // The colour is the car's position in spending.cars, so it is read before the car is
            // added.
            colour_of[index] = static_cast<std::ptrdiff_t>(spending.cars.size());
            spending.cars.push_back({std::string(summary[index].car_type), std::vector<double>(spending.slot_count),
                                     std::vector<double>(spending.slot_count),
                                     std::vector<double>(spending.slot_count)});
        } else {
            ++spending.other_car_types;
        }
    }
    // Needed before the loop below, which adds car types without a colour to these slots.
    if (spending.other_car_types > 0) {
        spending.other_cost.assign(spending.slot_count, 0);
    }
    for (const std::int32_t period : slots.periods()) {
        // Brings the period to the scale of first_slot: from November 2025, January 2026 falls in
        // slot 2.
        const std::int32_t slot_value = spending.by_year ? period : month_number_of_period(period);
        const auto slot = static_cast<std::size_t>(slot_value - spending.first_slot);
        const std::vector<period_sums>& cars = slots.cars(period);
        for (std::size_t index = 0; index < cars.size() && index < colour_of.size(); ++index) {
            if (cars[index].costs_unknown > 0) {
                continue;  // money not known is not drawn as none spent
            }
            if (colour_of[index] >= 0) {
                spending_over_time::car& car = spending.cars[static_cast<std::size_t>(colour_of[index])];
                car.cost[slot] += cars[index].cost.value();
                car.priced_cost[slot] += priced_cost(cars[index]).value();
                car.priced_litres[slot] += priced_litres(cars[index]).value();
            } else if (cars[index].purchases > 0) {
                spending.other_cost[slot] += cars[index].cost.value();
            }
        }
    }
    return content;
}
