#include "reading/other_apps/export_reading.hpp"

#include "console/terminal_text.hpp"
#include "reading/csv_records.hpp"
#include "reading/line_reader.hpp"
#include "reading/other_apps/app_formats.hpp"
#include "reading/other_apps/export_units.hpp"
#include "reading/other_apps/export_values.hpp"
#include "reading/other_apps/name_matching.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

// What is held of a line far longer than any row: its first fields are
// what is read of it, and a file of one endless line costs no more memory
// than this.
constexpr std::size_t longest_line_held = std::size_t{1} << 20;
// Steps between the dates of the first purchases that tell a file's order.
constexpr int steps_telling_order = 7;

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

// Each role's column in a header, by its index, or -1 where it has none.
using column_places = std::array<int, role_count>;

class export_reader {
public:
    export_reader(const app_format& format, std::string_view file_stem, const measure_units& unstated_units,
                  purchase_visitor& visitor, std::uint64_t lines_before)
        : format_(format), file_stem_(file_stem), visitor_(visitor), lines_before_(lines_before),
          units_(unstated_units), separator_(format.separator), decimal_mark_(format.decimal_mark),
          dates_(format.dates), section_(format.first_part), expecting_header_(format.first_part == section::purchases),
          records_(format.separator)
    {
        summary_.units = unstated_units;
        columns_.fill(-1);
        for (const auto& [what, place] : format.places) {
            columns_[index(what)] = place;
        }
    }

    // A line of the file.
    void line(std::uint64_t number, std::string_view text)
    {
        if (format_.declares_marks_first && number == 1) {
            if (const std::optional<declared_marks> marks = marks_declared(text)) {
                separator_ = marks->separator;
                decimal_mark_ = marks->decimal_mark;
                records_.set_separator(separator_);
            }
            return;
        }
        if (!separator_settled_ && !format_.declares_marks_first && !records_.in_record()) {
            settle_separator(text);
            summary_.saved_with_from_line = summary_.saved_with ? number : 0;
        }
        if (records_.take(number, text)) {
            record();
        }
    }

    export_summary finish()
    {
        // A quote left open at the end of the file ends its record.
        if (records_.finish()) {
            record();
        }
        if (!order_known_) {
            decide_order();
        }
        summary_.dates = dates_;
        return summary_;
    }

private:
    static std::size_t index(role what) { return static_cast<std::size_t>(what); }

    // A file a spreadsheet saved again may be split by another separator
    // than the app's: semicolons, with decimal commas, where the
    // spreadsheet is set to a language that writes them, or tabs ("Unicode
    // text"). The first line of several fields tells.
    void settle_separator(std::string_view text)
    {
        const auto [commas, semicolons, tabs] = count_separators(text);
        if (commas + semicolons + tabs == 0) {
            return;
        }
        separator_settled_ = true;
        if (format_.separator != ',' || commas >= std::max(semicolons, tabs)) {
            return;
        }
        separator_ = semicolons > tabs ? ';' : '\t';
        decimal_mark_ = separator_ == ';' ? ',' : decimal_mark_;
        records_.set_separator(separator_);
        summary_.saved_with = separator_;
    }

    const std::vector<std::string_view>& fields() const { return records_.fields(); }

    std::string_view field(role what) const
    {
        const int column = columns_[index(what)];
        return column >= 0 && static_cast<std::size_t>(column) < fields().size()
                   ? fields()[static_cast<std::size_t>(column)]
                   : std::string_view();
    }

    bool has_column(role what) const { return columns_[index(what)] >= 0; }

    void record()
    {
        ++summary_.records;
        if (records_.is_blank() || take_title()) {
            ++summary_.records_not_rows;
            return;
        }
        if (expecting_header_) {
            ++summary_.records_not_rows;
            take_header();
            return;
        }
        switch (section_) {
        case section::purchases:
            take_purchase(records_.line_number());
            return;
        case section::metadata:
            if (date_format_column_ >= 0 && static_cast<std::size_t>(date_format_column_) < fields().size()) {
                dates_ = order_of_format(fields()[static_cast<std::size_t>(date_format_column_)]);
            }
            break;
        case section::vehicle:
            take_vehicle();
            break;
        case section::other:
            break;
        }
        ++summary_.rows_passed_over;
    }

    // The title a row is, in the app's form; none where it is no title.
    std::optional<std::string_view> title_of() const
    {
        const std::string_view first = fields()[0];
        const bool alone = fields().size() == 1;
        switch (format_.titles) {
        case title_form::none:
            return std::nullopt;
        case title_form::plain:
            return alone && first.find_first_of("0123456789") == std::string_view::npos
                       ? std::optional<std::string_view>(first)
                       : std::nullopt;
        case title_form::hashes:
            return first.substr(0, 2) == "##" ? std::optional<std::string_view>(trimmed(first.substr(2)))
                                              : std::nullopt;
        case title_form::records:
            return alone && first.size() > 8 && first.substr(first.size() - 7) == "RECORDS"
                       ? std::optional<std::string_view>(first)
                       : std::nullopt;
        }
        return std::nullopt;
    }

    // A section's title: the part of the file the rows after it belong to.
    bool take_title()
    {
        const std::optional<std::string_view> title = title_of();
        if (!title) {
            return false;
        }
        section_ = section::other;
        for (const section_title& each : format_.sections) {
            const bool prefix = !each.title.empty() && each.title.back() == '*';
            const std::string_view name = prefix ? each.title.substr(0, each.title.size() - 1) : each.title;
            if (prefix ? title->substr(0, name.size()) == name : *title == name) {
                section_ = each.part;
                break;
            }
        }
        expecting_header_ = true;
        return true;
    }

    void take_header()
    {
        expecting_header_ = false;
        if (section_ == section::metadata) {
            for (std::size_t column = 0; column < fields().size(); ++column) {
                if (fields()[column] == "Date Format") {
                    date_format_column_ = static_cast<int>(column);
                }
            }
            return;
        }
        if (section_ == section::vehicle) {
            vehicle_header_.assign(fields().begin(), fields().end());
            return;
        }
        if (section_ != section::purchases || format_.by_place) {
            return;
        }
        // The first column of a role's names is taken, as the apps write
        // each once.
        columns_.fill(-1);
        for (std::size_t column = 0; column < fields().size(); ++column) {
            for (const column_name& name : format_.columns) {
                if (columns_[index(name.what)] < 0 && names_column(name.name, fields()[column])) {
                    columns_[index(name.what)] = static_cast<int>(column);
                }
            }
        }
        for (const std::string_view header : fields()) {
            take_units_of_header(header);
        }
        note_missing_columns();
    }

    // The columns the app always writes that the header lacks, once: a
    // purchase needs its date, reading and fuel; the cost needs its total
    // or its price per unit; marks of partial fills need one of their two.
    void note_missing_columns()
    {
        if (missing_noted_) {
            return;
        }
        missing_noted_ = true;
        const auto lacks = [this](role what) { return !has_column(what); };
        for (const column_name& name : format_.columns) {
            const role what = name.what;
            const bool costs = what == role::unit_price || what == role::total_cost;
            const bool noted = std::any_of(summary_.missing_columns.begin(), summary_.missing_columns.end(),
                                           [what, costs](const export_summary::missing_column& each) {
                                               return each.what == what ||
                                                      (costs && (each.what == role::unit_price ||
                                                                 each.what == role::total_cost));
                                           });
            const bool lacking = costs ? lacks(role::unit_price) && lacks(role::total_cost)
                                 : what == role::full || what == role::partial
                                     ? lacks(role::full) && lacks(role::partial)
                                     : lacks(what);
            if (!lacking || noted) {
                continue;
            }
            const bool needed = what == role::date || what == role::odometer || what == role::quantity ||
                                what == role::day || what == role::month || what == role::year;
            std::string shown(name.name);
            if (!shown.empty() && shown.back() == '*') {
                shown.pop_back();
                shown += "...";
            }
            summary_.missing_columns.push_back({shown, what, needed});
            unreadable_ = unreadable_ || needed;
        }
    }

    // The units a header's names state.
    void take_units_of_header(std::string_view header)
    {
        switch (format_.units) {
        case units_stated::nowhere:
            return;
        case units_stated::header_words:
            if (same_name(header, "miles") || same_name(header, "mpg")) {
                state_units(units_.volume == volume_unit::litres && summary_.units_stated ? volume_unit::litres
                                                                                          : volume_unit::us_gallons,
                            distance_unit::miles);
            } else if (same_name(header, "gallons")) {
                state_units(volume_unit::us_gallons, units_.distance);
            } else if (same_name(header, "litres") || same_name(header, "liters") || same_name(header, "km")) {
                state_units(same_name(header, "km") ? units_.volume : volume_unit::litres,
                            same_name(header, "km") ? distance_unit::km : units_.distance);
            }
            return;
        case units_stated::header_parentheses:
            if (names_column("Odo*", header)) {
                state_units(units_.volume, distance_unit_named(unit_in_parentheses(header), units_.distance));
            } else if (names_column("Fuel (*", header) || same_name(header, "kg")) {
                const volume_unit volume =
                    same_name(header, "kg") ? volume_unit::kilograms
                                            : volume_unit_named(unit_in_parentheses(header), units_.volume);
                // Gas by the kilogram is the first tank's alone: a bi-fuel
                // car's second tank keeps the vehicle's unit.
                if (volume == volume_unit::kilograms) {
                    first_tank_by_weight_ = true;
                }
                state_units(volume, units_.distance);
            }
            return;
        }
    }

    // What the file states of its units; a unit it leaves unsaid stays as
    // assumed (callers pass it on as it is).
    void state_units(volume_unit volume, distance_unit distance)
    {
        summary_.units_stated = true;
        units_.volume = volume;
        units_.distance = distance;
        summary_.units = units_;
    }

    // A vehicle section: its name, and the units it keeps.
    void take_vehicle()
    {
        for (std::size_t column = 0; column < fields().size() && column < vehicle_header_.size(); ++column) {
            const std::string& name = vehicle_header_[column];
            const std::string_view value = fields()[column];
            if (name == "Name" && !value.empty()) {
                vehicle_name_ = std::string(value);
            } else if (name == "DistUnit") {
                state_units(units_.volume, value == "1" ? distance_unit::miles : distance_unit::km);
            } else if (name == "FuelUnit") {
                vehicle_volume_ = value == "1"   ? volume_unit::us_gallons
                                  : value == "2" ? volume_unit::uk_gallons
                                                 : volume_unit::litres;
                state_units(vehicle_volume_, units_.distance);
            }
        }
    }

    void skip(std::uint64_t line, const std::string& reason)
    {
        visitor_.skipped(lines_before_ + line, reason, skipped_look::as_it_is);
    }

    bool number(role what, const char* name, std::uint64_t line, double& value, exact_decimal& exact)
    {
        const std::string_view text = field(what);
        if (read_export_number(text, decimal_mark_, value, exact)) {
            return true;
        }
        skip(line, text.empty() ? std::string("the ") + name + " is missing"
                                : std::string("the ") + name + " " + quoted_value(text) + " is no number");
        return false;
    }

    // Whether the row is a purchase at all, and its mark; false when it is
    // passed over or named.
    bool take_kind(std::uint64_t line, fill_mark& mark)
    {
        const std::string_view kind = field(role::type);
        switch (format_.kinds) {
        case row_kinds::none:
            return true;
        case row_kinds::fuel_or_service:
            if (!kind.empty() && !same_name(kind, "Gas") && !same_name(kind, "Fuel")) {
                ++summary_.rows_passed_over;
                return false;
            }
            return true;
        case row_kinds::zero_is_fuel:
            if (!kind.empty() && kind != "0") {
                ++summary_.rows_passed_over;
                return false;
            }
            return true;
        case row_kinds::numbered_fill_types:
            if (kind == "0") {
                skip(line, "marked invalid in the export (type 0), so left out");
                return false;
            }
            mark = kind == "2" ? fill_mark::partial : kind == "3" ? fill_mark::after_missed : fill_mark::full;
            return true;
        }
        return true;
    }

    fill_mark mark_of_flags(fill_mark mark) const
    {
        if (has_column(role::full)) {
            const std::string_view full = field(role::full);
            const std::optional<bool> flag = read_flag(full);
            if ((flag && !*flag) || same_name(full, "partial") || same_name(full, "not full")) {
                mark = fill_mark::partial;
            }
        }
        if (has_column(role::partial)) {
            const std::string_view partial = field(role::partial);
            if (read_flag(partial).value_or(false) || same_name(partial, "partial")) {
                mark = fill_mark::partial;
            }
        }
        if (read_flag(field(role::missed)).value_or(false)) {
            mark = fill_mark::after_missed;
        }
        const std::string_view reset = field(role::reset);
        if (!reset.empty() && read_flag(reset).value_or(true)) {
            mark = fill_mark::reset;
        }
        return mark;
    }

    // The row's date as the file has it: ISO 8601's day as written, three
    // columns (day, month, year) as ISO 8601 writes them where they make a
    // day, or the date's first word as typed, whose order the file's dates
    // decide once all are read.
    std::string date_of_row()
    {
        if (format_.date_in_parts) {
            const std::optional<calendar_date> day =
                read_export_date(std::string(field(role::year)) + '-' + std::string(field(role::month)) + '-' +
                                     std::string(field(role::day)),
                                 dates_);
            return day ? iso_date_text(*day)
                       : std::string(field(role::day)) + '/' + std::string(field(role::month)) + '/' +
                             std::string(field(role::year));
        }
        const std::string_view text = trimmed(field(role::date));
        if (const std::optional<std::string_view> iso_day = iso_day_of(text)) {
            return std::string(*iso_day);
        }
        summary_.dates_as_typed = true;
        return typed_day(text);
    }

    // The day a date stands for, read in the app's order or, where it is no
    // day so, in the other: what tells the file's order of purchases.
    std::optional<calendar_date> day_of(std::string_view date) const
    {
        if (const std::optional<calendar_date> day = read_export_date(date, dates_)) {
            return day;
        }
        return read_export_date(date, dates_ == date_order::day_first ? date_order::month_first
                                                                      : date_order::day_first);
    }

    // The units of the row: the file's, or those its own columns name.
    measure_units units_of_row()
    {
        measure_units units = units_;
        if (has_column(role::distance_unit)) {
            units.distance = distance_unit_named(field(role::distance_unit), units.distance);
        }
        if (has_column(role::volume_unit)) {
            units.volume = volume_unit_named(field(role::volume_unit), units.volume);
        }
        const std::string_view tank = field(role::tank);
        if (first_tank_by_weight_ && !tank.empty() && tank != "1") {
            units.volume = vehicle_volume_;
        }
        if (!first_units_taken_ && (has_column(role::distance_unit) || has_column(role::volume_unit))) {
            first_units_taken_ = true;
            summary_.units_stated = true;
            summary_.units = units;
        }
        return units;
    }

    // The car a purchase is of: the vehicle the row or the file names, or
    // the file; each tank of a car other than its first, and fuel sold by
    // the kilogram, a series of their own.
    std::string car_of_row(bool by_weight) const
    {
        std::string car;
        const std::string_view vehicle = field(role::vehicle);
        if (format_.numbered_vehicles && !vehicle.empty()) {
            car = std::string(file_stem_) + " (vehicle " + std::string(vehicle) + ")";
        } else {
            car.assign(!vehicle.empty()         ? vehicle
                       : !vehicle_name_.empty() ? std::string_view(vehicle_name_)
                                                : file_stem_);
        }
        const std::string_view tank = field(role::tank);
        if (!tank.empty() && tank != "1") {
            car += " (tank " + std::string(tank) + ")";
        }
        if (by_weight) {
            // Fuel sold by the kilogram never joins a series in litres.
            car += " (kg)";
        }
        return car;
    }

    void take_purchase(std::uint64_t line)
    {
        if (unreadable_) {
            ++summary_.rows_unread;
            return;
        }
        fill_mark mark = fill_mark::full;
        if (!take_kind(line, mark)) {
            return;
        }
        if (format_.language_from_dates && !language_known_) {
            language_known_ = true;
            const std::string_view date = field(role::date);
            if (date.find('.') != std::string_view::npos) {
                decimal_mark_ = ',';
            } else if (date.find('/') != std::string_view::npos) {
                dates_ = date_order::month_first;
            }
        }
        stored_purchase numbers;
        numbers.fill = mark_of_flags(mark);
        const measure_units units = units_of_row();
        numbers.by_weight = units.volume == volume_unit::kilograms;
        // A row of a purchase that cannot be read is named; its fuel is
        // not counted, so the next purchase of its car is told that the
        // fuel of its stretch is not all known.
        const auto lost = [&] {
            visitor_.purchase_lost(lines_before_ + line, car_of_row(numbers.by_weight));
        };
        if (!number(role::odometer, "odometer reading", line, numbers.odometer, numbers.exact_odometer) ||
            !number(role::quantity, "fuel quantity", line, numbers.fuel_quantity, numbers.exact_fuel_quantity)) {
            lost();
            return;
        }
        if (!has_column(role::total_cost) && !has_column(role::unit_price) && !format_.by_place) {
            // No cost column: the purchases cost nothing, as said once.
            numbers.total_cost = 0;
            numbers.exact_total_cost = exact_decimal::zero();
        } else if (!field(role::total_cost).empty() || !has_column(role::unit_price) ||
                   field(role::unit_price).empty()) {
            if (!number(role::total_cost, "total cost", line, numbers.total_cost, numbers.exact_total_cost)) {
                lost();
                return;
            }
        } else {
            double price = 0;
            exact_decimal exact_price;
            if (!number(role::unit_price, "price per unit", line, price, exact_price)) {
                lost();
                return;
            }
            numbers.exact_total_cost = exact_product(numbers.exact_fuel_quantity, exact_price);
            numbers.total_cost = nearest_double_or(numbers.exact_total_cost, numbers.fuel_quantity * price);
        }
        to_kilometres(units.distance, numbers.odometer, numbers.exact_odometer);
        to_litres(units.volume, numbers.fuel_quantity, numbers.exact_fuel_quantity);
        if (!is_plausible(numbers)) {
            skip(line, purchase_problem(numbers));
            lost();
            return;
        }
        const std::string date = date_of_row();
        const std::string car = car_of_row(numbers.by_weight);
        numbers.date = date;
        numbers.car_type = car;
        visitor_.purchase(lines_before_ + line, numbers);
        if (!order_known_) {
            learn_order(day_of(date));
        }
    }

    // Learns the file's order from the dates of its first purchases: most
    // steps between different dates forward or back, so one date typed
    // wrong among them does not turn the file round.
    void learn_order(const std::optional<calendar_date>& date)
    {
        if (!date) {
            return;
        }
        const std::int32_t day = date->key();
        if (last_date_ && day != *last_date_) {
            (day > *last_date_ ? steps_forward_ : steps_back_) += 1;
        }
        last_date_ = day;
        if (steps_forward_ + steps_back_ >= steps_telling_order) {
            decide_order();
        }
    }

    void decide_order()
    {
        order_known_ = true;
        summary_.newest_first = steps_back_ > steps_forward_;
        summary_.dates = dates_;
    }

    const app_format& format_;
    std::string_view file_stem_;
    purchase_visitor& visitor_;
    std::uint64_t lines_before_;
    export_summary summary_;
    measure_units units_;
    bool first_units_taken_ = false;
    bool separator_settled_ = false;
    bool missing_noted_ = false;
    // A column every purchase needs is missing: no row is read.
    bool unreadable_ = false;
    // The unit the vehicle section states, and whether the header's unit
    // of gas by the kilogram is the first tank's alone.
    volume_unit vehicle_volume_ = volume_unit::litres;
    bool first_tank_by_weight_ = false;
    bool language_known_ = false;
    char separator_;
    char decimal_mark_;
    date_order dates_;
    section section_;
    bool expecting_header_;
    column_places columns_{};
    int date_format_column_ = -1;
    std::vector<std::string> vehicle_header_;
    std::string vehicle_name_;
    csv_records records_;
    bool order_known_ = false;
    std::optional<std::int32_t> last_date_;
    int steps_forward_ = 0;
    int steps_back_ = 0;
};

}  // namespace

export_summary read_export(std::istream& input, export_kind kind, std::string_view file_stem,
                           const measure_units& unstated_units, purchase_visitor& visitor,
                           std::uint64_t lines_before)
{
    export_reader reader(format_of(kind), file_stem, unstated_units, visitor, lines_before);
    std::uint64_t lines = 0;
    for_each_line(
        input, line_ends::as_first_tells,
        [&](std::uint64_t number, std::string_view text) {
            lines = number;
            reader.line(number, text);
        },
        [](char* /*line*/, std::size_t length) { return std::min(length, longest_line_held); });
    export_summary summary = reader.finish();
    summary.lines = lines;
    return summary;
}
