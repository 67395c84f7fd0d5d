#include "reading/tables/table_rows.hpp"

#include "console/terminal_text.hpp"
#include "reading/tables/cell_values.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/table_dates.hpp"
#include "reading/tables/table_units.hpp"
#include "slip_rules/plausibility.hpp"
#include "reading/purchase_reading.hpp"

#include <algorithm>

namespace {

// A row's cell of a role; the tokenizer has dropped the spaces around it.
std::string_view cell(const std::vector<std::string_view>& fields, const table_layout& layout, role what)
{
    const int column = layout.column(what);
    return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? fields[static_cast<std::size_t>(column)]
                                                                            : std::string_view();
}

// The day of a field that starts as ISO 8601 writes one ("2024-12-23",
// "2024-12-23 17:15"), as most apps write it; nothing otherwise.
std::optional<std::string_view> iso_day_of(std::string_view field)
{
    const std::string_view day = field.substr(0, 10);
    if (has_iso_day_form(day) && (field.size() == 10 || field[10] == ' ' || field[10] == 'T')) {
        return day;
    }
    return std::nullopt;
}

class row_reader {
public:
    row_reader(const std::vector<std::string_view>& fields, const table_layout& layout, row_reading& reading)
        : fields_(fields), layout_(layout), reading_(reading)
    {
    }

    std::string_view cell(role what) const { return ::cell(fields_, layout_, what); }

    // A number of the row in its column's form, or false and why not.
    bool number(role what, const char* name, double& value, exact_decimal& exact)
    {
        const std::string_view text = cell(what);
        if (read_cell_number(text, layout_.mark_of(layout_.column(what)), value, exact)) {
            return true;
        }
        reading_.reason = text.empty() ? std::string("the ") + name + " is missing"
                                       : std::string("the ") + name + " " + quoted_value(text) + " is no number";
        return false;
    }

    // Whether the row is a purchase at all, and its mark by its kind.
    bool is_fill(fill_mark& mark)
    {
        const std::string_view kind = cell(role::kind);
        switch (layout_.kinds) {
        case row_kinds::none:
            return true;
        case row_kinds::fuel_or_service:
            return kind.empty() || same_name(kind, "Gas") || same_name(kind, "Fuel");
        case row_kinds::zero_is_fuel:
            return kind.empty() || kind == "0";
        case row_kinds::numbered_fill_types:
            mark = kind == "2" ? fill_mark::partial : kind == "3" ? fill_mark::after_missed : fill_mark::full;
            return true;
        }
        return true;
    }

    // The owner's marks, over the mark of the row's kind.
    fill_mark marked(fill_mark mark) const
    {
        if (layout_.has(role::full) && says_full(cell(role::full)) == false) {
            mark = fill_mark::partial;
        }
        if (layout_.has(role::partial) && says_marked(cell(role::partial))) {
            mark = fill_mark::partial;
        }
        if (layout_.has(role::missed) && says_marked(cell(role::missed))) {
            mark = fill_mark::after_missed;
        }
        const std::string_view reset = cell(role::reset);
        if (!reset.empty() && read_flag(reset).value_or(true)) {
            mark = fill_mark::reset;
        }
        return mark;
    }

    // The units of the row: the table's, or those its own columns name.
    measure_units units() const
    {
        measure_units units = layout_.units;
        if (layout_.has(role::distance_unit)) {
            units.distance = distance_unit_named(cell(role::distance_unit), units.distance);
        }
        if (layout_.has(role::volume_unit)) {
            units.volume = volume_unit_named(cell(role::volume_unit), units.volume);
        }
        const std::string_view tank = cell(role::tank);
        if (layout_.first_tank_by_weight && !tank.empty() && tank != "1") {
            units.volume = layout_.vehicle_volume;
        }
        return units;
    }

    // The car a purchase is of: the vehicle the row or the file names, or
    // the file; each tank of a car other than its first, and fuel sold by
    // the kilogram, a series of their own.
    void name_car(std::string_view file_stem, bool by_weight)
    {
        std::string& car = reading_.car;
        const std::string_view vehicle = cell(role::car);
        if (layout_.numbered_vehicles && !vehicle.empty()) {
            car.assign(file_stem);
            car += " (vehicle ";
            car += vehicle;
            car += ')';
        } else {
            car.assign(!vehicle.empty()                ? vehicle
                       : !layout_.vehicle_name.empty() ? std::string_view(layout_.vehicle_name)
                                                       : file_stem);
        }
        const std::string_view tank = cell(role::tank);
        if (!tank.empty() && tank != "1") {
            car += " (tank ";
            car += tank;
            car += ')';
        }
        if (by_weight) {
            car += " (kg)";  // fuel sold by the kilogram never joins a series in litres
        }
    }

    // Whether the row is one of a sheet's own sums ("Total", "Average"):
    // its date a word of no digits, or no date and no reading.
    bool is_sheet_sums(std::string_view reading_cell) const
    {
        if (!layout_.has(role::date)) {
            return false;
        }
        const std::string_view date = cell(role::date);
        if (date.empty()) {
            return unknown_cell(reading_cell);
        }
        return std::none_of(date.begin(), date.end(), [](char each) { return each >= '0' && each <= '9'; });
    }

    // The row's date as the file has it.
    void take_date()
    {
        if (layout_.has(role::day) || layout_.has(role::month) || layout_.has(role::year)) {
            const std::string_view day = cell(role::day);
            const std::string_view month = cell(role::month);
            const std::string_view year = cell(role::year);
            const std::optional<calendar_date> date = split_cells_date(day, month, year);
            reading_.date = date ? iso_date_text(*date) : std::string(day) + '/' + std::string(month) + '/' + std::string(year);
            return;
        }
        const std::string_view text = cell(role::date);
        if (const std::optional<std::string_view> iso_day = iso_day_of(text)) {
            reading_.date.assign(*iso_day);
            return;
        }
        if (layout_.dates_six_digits) {
            const std::optional<calendar_date> day = six_digit_date(text);
            reading_.date = day ? iso_date_text(*day) : std::string(text);
            return;
        }
        // A sheet whose rows proved the order of its dates holds each as
        // ISO 8601 writes it; any other date is handed on as typed, its
        // order told once all are read.
        if (layout_.kept_by_hand && layout_.dates_proven) {
            if (const std::optional<calendar_date> day = read_cell_date(text, layout_.dates)) {
                reading_.date = iso_date_text(*day);
                return;
            }
        }
        reading_.date = typed_day(text);
    }

    // The cost: the total, the fuel times the price per unit, or nothing
    // where the table has neither (a person's sheet may leave both blank).
    bool take_cost(stored_purchase& numbers)
    {
        const std::string_view total = cell(role::total_cost);
        const std::string_view price = cell(role::unit_price);
        if ((!layout_.has(role::total_cost) && !layout_.has(role::unit_price)) ||
            (layout_.kept_by_hand && total.empty() && price.empty())) {
            numbers.total_cost = 0;
            numbers.exact_total_cost = exact_decimal::zero();
            // An app's export without its cost column counts its purchases
            // as costing nothing, as its line says; a sheet's cost left
            // out is unknown.
            numbers.cost_known = !layout_.kept_by_hand;
            return true;
        }
        if (!total.empty() || !layout_.has(role::unit_price) || price.empty()) {
            return number(role::total_cost, "total cost", numbers.total_cost, numbers.exact_total_cost);
        }
        double unit_price = 0;
        exact_decimal exact_price;
        if (!number(role::unit_price, "price per unit", unit_price, exact_price)) {
            return false;
        }
        const bool hundredths = layout_.price_in_hundredths;
        numbers.exact_total_cost =
            scaled_by_power_of_ten(exact_product(numbers.exact_fuel_quantity, exact_price), hundredths ? -2 : 0);
        numbers.total_cost = nearest_double_or(numbers.exact_total_cost,
                                               numbers.fuel_quantity * unit_price * (hundredths ? 0.01 : 1.0));
        return true;
    }

private:
    const std::vector<std::string_view>& fields_;
    const table_layout& layout_;
    row_reading& reading_;
};

}  // namespace

void read_row(const std::vector<std::string_view>& fields, const table_layout& layout, std::string_view file_stem,
              row_reading& reading)
{
    using outcome = row_reading::outcome;
    reading.what = outcome::purchase;
    reading.reason.clear();
    reading.purchase = stored_purchase{};
    row_reader row(fields, layout, reading);
    stored_purchase& numbers = reading.purchase;
    fill_mark mark = fill_mark::full;
    if (!row.is_fill(mark)) {
        reading.what = outcome::passed_over;
        return;
    }
    if (layout.kinds == row_kinds::numbered_fill_types && row.cell(role::kind) == "0") {
        reading.what = outcome::skipped;
        reading.reason = "marked invalid in the export (type 0), so left out";
        return;
    }
    row.take_date();
    const measure_units units = row.units();
    numbers.by_weight = units.volume == volume_unit::kilograms;
    row.name_car(file_stem, numbers.by_weight);
    const role distance = layout.by_trip() ? role::trip : role::odometer;
    const std::string_view reading_cell = row.cell(distance);
    const std::string_view fuel_cell = row.cell(role::fuel);
    // A row of a person's sheet without fuel is no fill, nor is a row of
    // the sheet's own sums.
    if (layout.kept_by_hand && (fuel_cell.empty() || row.is_sheet_sums(reading_cell))) {
        reading.what = outcome::passed_over;
        return;
    }
    if (layout.kept_by_hand && unknown_cell(reading_cell)) {
        numbers.form = layout.by_trip() ? reading_form::trip_unknown : reading_form::reading_unknown;
    } else if (!row.number(distance, layout.by_trip() ? "distance" : "odometer reading", numbers.odometer,
                           numbers.exact_odometer)) {
        reading.what = outcome::lost;
        return;
    } else if (layout.by_trip()) {
        numbers.form = reading_form::trip;
    }
    // A fill whose fuel its owner did not know is a purchase, its stretch
    // of unknown fuel: no figure runs over it. Where its reading is not
    // known either, the stretch it fell in is the next one of its car.
    numbers.fuel_known = !(layout.kept_by_hand && unknown_cell(fuel_cell));
    if (!numbers.fuel_known && numbers.form != reading_form::reading && numbers.form != reading_form::trip) {
        reading.what = outcome::fuel_and_reading_unknown;
        return;
    }
    if (!numbers.fuel_known) {
        numbers.fuel_quantity = 0;
        numbers.exact_fuel_quantity = exact_decimal::zero();
        reading.what = outcome::fuel_unknown;
    } else if (!row.number(role::fuel, "fuel quantity", numbers.fuel_quantity, numbers.exact_fuel_quantity)) {
        reading.what = outcome::lost;
        return;
    }
    if (!row.take_cost(numbers)) {
        reading.what = outcome::lost;
        return;
    }
    to_kilometres(units.distance, numbers.odometer, numbers.exact_odometer);
    to_litres(units.volume, numbers.fuel_quantity, numbers.exact_fuel_quantity);
    numbers.fill = row.marked(mark);
    if (numbers.form == reading_form::trip_unknown || !numbers.fuel_known) {
        numbers.fill = fill_mark::after_missed;
    } else if (numbers.form == reading_form::reading_unknown) {
        numbers.fill = fill_mark::partial;
    }
    if (layout.has(role::excluded_distance)) {
        double excluded = 0;
        exact_decimal exact;
        if (read_cell_number(row.cell(role::excluded_distance), layout.mark_of(layout.column(role::excluded_distance)),
                             excluded, exact) &&
            excluded > 0 && excluded < plausibility::implausibly_large) {
            to_kilometres(units.distance, excluded, exact);
            numbers.excluded_distance = excluded;
        }
    }
    if (!is_plausible(numbers)) {
        reading.reason = purchase_problem(numbers);
        reading.what = outcome::lost;
        return;
    }
    numbers.date = reading.date;
    numbers.car_type = reading.car;
}

measure_units units_of_row(const std::vector<std::string_view>& fields, const table_layout& layout)
{
    row_reading unused;
    return row_reader(fields, layout, unused).units();
}

bool unknown_cell(std::string_view cell)
{
    cell = trimmed(cell);
    return cell.empty() || same_name(cell, "unk") || same_name(cell, "unknown") || cell == "?" || cell == "-" ||
           same_name(cell, "n/a") || same_name(cell, "na");
}

std::optional<bool> says_full(std::string_view cell)
{
    cell = trimmed(cell);
    // Flags first: the apps' 0 and 1 are most of the cells.
    if (const std::optional<bool> flag = read_flag(cell)) {
        return flag;
    }
    if (same_name(cell, "x") || same_name(cell, "f")) {
        return true;
    }
    if (same_name(cell, "p")) {
        return false;
    }
    return fill_word(cell);
}

bool says_marked(std::string_view cell)
{
    cell = trimmed(cell);
    if (const std::optional<bool> flag = read_flag(cell)) {
        return *flag;
    }
    return same_name(cell, "x") || same_name(cell, "p") || fill_word(cell) == false;
}
