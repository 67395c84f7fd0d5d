/*
 * Converts between chart slots and dates: a slot counts from first_slot, so naming one adds
 * first_slot and placing a tick subtracts it.
 */
#include "page/spending_over_time.hpp"

#include "record_format/calendar_date.hpp"
#include "writing/axis_ticks.hpp"

#include <utility>

std::string spending_over_time::slot_name(std::size_t slot) const
{
    const auto value = static_cast<int>(first_slot + static_cast<std::int32_t>(slot));
    // Month 24312 is 2026 × 12 + 0, which gives "2026-01".
    return by_year ? iso_date_text(value, 0, 0) : iso_date_text(value / 12, value % 12 + 1, 0);
}

std::vector<time_tick> time_ticks(const spending_over_time& spending, std::size_t most)
{
    std::vector<time_tick> ticks;
    for (calendar_tick& tick : calendar_ticks(spending.first_slot, spending.slot_count, spending.by_year, most)) {
        ticks.push_back({static_cast<std::size_t>(tick.at - spending.first_slot), std::move(tick.label)});
    }
    return ticks;
}
