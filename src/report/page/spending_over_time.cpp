#include "spending_over_time.hpp"

#include "calendar_date.hpp"

#include <algorithm>
#include <array>

std::string spending_over_time::slot_name(std::size_t slot) const
{
    const auto value = static_cast<int>(first_slot + static_cast<std::int32_t>(slot));
    return by_year ? iso_date_text(value, 0, 0) : iso_date_text(value / 12, value % 12 + 1, 0);
}

std::vector<time_tick> time_ticks(const spending_over_time& spending, std::size_t most)
{
    // Steps in slots: months first, then whole years.
    constexpr std::array<std::int32_t, 12> month_steps{1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200, 2400};
    constexpr std::array<std::int32_t, 8> year_steps{1, 2, 5, 10, 20, 50, 100, 200};
    const auto fits = [&](std::int32_t step) {
        return (spending.slot_count + static_cast<std::size_t>(step) - 1) / static_cast<std::size_t>(step) <= most;
    };
    const auto first_fitting = [&](const auto& steps) {
        const auto found = std::find_if(steps.begin(), steps.end(), fits);
        return found != steps.end() ? *found : steps.back();
    };
    const std::int32_t step = spending.by_year ? first_fitting(year_steps) : first_fitting(month_steps);
    std::vector<time_tick> ticks;
    for (std::size_t slot = 0; slot < spending.slot_count; ++slot) {
        const std::int32_t value = spending.first_slot + static_cast<std::int32_t>(slot);
        if (value % step == 0) {
            std::string label = spending.slot_name(slot);
            // Past a month at a time, a year is label enough.
            if (!spending.by_year && step >= 12) {
                label.resize(4);
            }
            ticks.push_back({slot, label});
        }
    }
    return ticks;
}
