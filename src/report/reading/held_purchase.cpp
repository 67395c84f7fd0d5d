#include "reading/held_purchase.hpp"

#include <cmath>
#include <cstring>

static_assert(sizeof(held_purchase) <= 56, "a purchase held costs at most 56 bytes");

namespace {

// The units of a decimal of `scale` as the double `value` gives them back:
// exact where they are below 2^51, as the product then errs by less than a
// half.
std::int64_t units_of(double value, int scale)
{
    // Within far less than a half of a whole number, which a half added
    // before the cast rounds to.
    const double units = value * exact_decimal_detail::double_powers_of_ten[static_cast<std::size_t>(scale)];
    return static_cast<std::int64_t>(units < 0 ? units - 0.5 : units + 0.5);
}

// The same double to the bit: -0 is not 0, which a held number keeps.
bool same_bits(double one, double other)
{
    std::uint64_t one_bits = 0;
    std::uint64_t other_bits = 0;
    std::memcpy(&one_bits, &one, sizeof one);
    std::memcpy(&other_bits, &other, sizeof other);
    return one_bits == other_bits;
}

}  // namespace

void held_purchase::hold(std::size_t index, double value, const exact_decimal& exact)
{
    std::uint64_t& number = numbers[index];
    std::int8_t& number_form = forms[index];
    if (exact.held && exact.scale >= 0 && exact.scale <= exact_decimal::largest_scale) {
        constexpr std::int64_t largest_given_back = std::int64_t{1} << 51;
        if (exact.units < largest_given_back && exact.units > -largest_given_back &&
            units_of(value, exact.scale) == exact.units) {
            std::memcpy(&number, &value, sizeof number);
            number_form = static_cast<std::int8_t>(exact.scale);
            return;
        }
        // The exact decimal, where the double read is the one nearest it.
        const double nearest = nearest_double(exact);
        if (same_bits(nearest, value)) {
            std::memcpy(&number, &exact.units, sizeof number);
            number_form = static_cast<std::int8_t>(units_held + exact.scale);
            return;
        }
    }
    std::memcpy(&number, &value, sizeof number);
    number_form = double_only;
}

exact_decimal held_purchase::exact(std::size_t index) const
{
    const std::int8_t number_form = forms[index];
    if (number_form == double_only) {
        return {};
    }
    if (number_form >= units_held) {
        std::int64_t units = 0;
        std::memcpy(&units, &numbers[index], sizeof units);
        return {units, number_form - units_held, true};
    }
    double value = 0;
    std::memcpy(&value, &numbers[index], sizeof value);
    return {units_of(value, number_form), number_form, true};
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
    purchase.form = form;
    purchase.cost_known = cost_known;
    purchase.fuel_known = fuel_known;
    purchase.excluded_distance = static_cast<double>(excluded_distance);
    return purchase;
}
