#include "held_purchase.hpp"

#include <cmath>
#include <cstring>

static_assert(sizeof(held_purchase) <= 56, "a purchase held costs at most 56 bytes");

void held_purchase::hold(std::size_t index, double value, const exact_decimal& exact)
{
    std::uint64_t& number = numbers[index];
    std::int8_t& form = forms[index];
    // The exact decimal is held where the double is the one nearest it, as
    // the reading makes it; else the double alone, which sums take as it is.
    if (exact.held && exact.scale >= 0 && exact.scale <= exact_decimal::largest_scale) {
        const double nearest = nearest_double(exact);
        if (std::memcmp(&nearest, &value, sizeof value) == 0) {
            std::memcpy(&number, &exact.units, sizeof number);
            form = static_cast<std::int8_t>(exact.scale);
            return;
        }
        if (exact.units == 0 && value == 0) {
            // -0: exactly zero, shown with its sign as typed.
            form = negative_zero;
            number = static_cast<std::uint64_t>(exact.scale);
            return;
        }
    }
    std::memcpy(&number, &value, sizeof number);
    form = double_only;
}

exact_decimal held_purchase::exact(std::size_t index) const
{
    const std::int8_t form = forms[index];
    if (form == negative_zero) {
        return {0, static_cast<std::int32_t>(numbers[index]), true};
    }
    if (form == double_only) {
        return {};
    }
    std::int64_t units = 0;
    std::memcpy(&units, &numbers[index], sizeof units);
    return {units, form, true};
}

double held_purchase::value(std::size_t index) const
{
    const std::int8_t form = forms[index];
    if (form == negative_zero) {
        return -0.0;
    }
    if (form == double_only) {
        double value = 0;
        std::memcpy(&value, &numbers[index], sizeof value);
        return value;
    }
    return nearest_double(exact(index));
}

stored_purchase held_purchase::purchase(std::string_view date_text, std::string_view car_type) const
{
    stored_purchase purchase;
    purchase.date = date_text;
    purchase.car_type = car_type;
    purchase.odometer = value(0);
    purchase.fuel_quantity = value(1);
    purchase.total_cost = value(2);
    purchase.exact_odometer = exact(0);
    purchase.exact_fuel_quantity = exact(1);
    purchase.exact_total_cost = exact(2);
    purchase.fill = fill;
    purchase.by_weight = by_weight;
    return purchase;
}
