#include "reading/other_apps/export_reading.hpp"

#include "reading/other_apps/export_columns.hpp"
#include "reading/other_apps/export_fields.hpp"
#include "reading/other_apps/export_lines.hpp"
#include "reading/other_apps/export_values.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The parts of a file: the table of purchases, a part read for what it
// tells of the others, or one passed over.
enum class section { purchases, metadata, vehicle, other };

// A purchase read.
struct purchase_read {
    std::uint64_t line = 0;
    std::string date;
    std::string car;
    stored_purchase numbers;
};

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

class export_reader {
public:
    export_reader(export_kind kind, std::string_view file_stem, const measure_units& unstated_units,
                  purchase_visitor& visitor, std::uint64_t lines_before)
        : kind_(kind), file_stem_(file_stem), visitor_(visitor), lines_before_(lines_before),
          units_(unstated_units)
    {
        summary_.units = unstated_units;
        columns_.fill(-1);
        const bool sectioned = kind == export_kind::acar || kind == export_kind::fuelio ||
                               kind == export_kind::drivvo || kind == export_kind::road_trip;
        // Some people share Fuelio's table of purchases alone.
        section_ = sectioned && kind != export_kind::fuelio ? section::other : section::purchases;
        expecting_header_ = section_ == section::purchases;
        if (kind == export_kind::spritmonitor) {
            separator_ = ';';
            decimal_mark_ = ',';
        }
        if (kind == export_kind::fuelly_web) {
            // Files saved again by a spreadsheet write 3/14/14.
            dates_ = date_order::month_first;
        }
        if (kind == export_kind::drivvo) {
            // Read by position: odometer, date, fuel, price per unit, total
            // cost, volume, full tank.
            columns_[index(role::odometer)] = 0;
            columns_[index(role::date)] = 1;
            columns_[index(role::unit_price)] = 3;
            columns_[index(role::total_cost)] = 4;
            columns_[index(role::quantity)] = 5;
            columns_[index(role::full)] = 6;
        }
    }

    // A line of the file, and whether sixteen bytes after it may be read;
    // at its end (`file_ended`), a row left open.
    void row(std::uint64_t line, std::string_view text, bool padded, bool file_ended = false)
    {
        if (kind_ == export_kind::road_trip && line == 1) {
            // ROAD TRIP CSV ",." declares the separator and the decimal mark.
            const std::size_t quote = text.find('"');
            if (quote != std::string_view::npos && quote + 2 < text.size()) {
                separator_ = text[quote + 1];
                decimal_mark_ = text[quote + 2];
            }
            return;
        }
        padded_ = padded && !continuing_;
        if (continuing_) {
            // The row goes on from a quoted field the last line ended in.
            row_text_ += '\n';
            row_text_ += text;
            text = row_text_;
        }
        line_ = text;
        if (!split_fields(text, separator_, fields_, unquoted_, fields_read_) &&
            text.size() < longest_quoted_row && !file_ended) {
            if (!continuing_) {
                row_text_.assign(text);
                row_line_ = line;
                continuing_ = true;
            }
            return;
        }
        if (continuing_) {
            line = row_line_;
            continuing_ = false;
        }
        if (is_blank()) {
            return;
        }
        if (take_title()) {
            return;
        }
        if (expecting_header_) {
            take_header();
            return;
        }
        switch (section_) {
        case section::purchases:
            take_purchase(line);
            return;
        case section::metadata:
            if (date_format_column_ >= 0 && static_cast<std::size_t>(date_format_column_) < fields_.size()) {
                dates_ = order_of_format(fields_[static_cast<std::size_t>(date_format_column_)]);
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

    export_summary finish()
    {
        if (continuing_) {
            // A quote left open at the end of the file.
            continuing_ = false;
            const std::string last = row_text_;
            row(row_line_, last, false, true);
        }
        if (!order_known_) {
            decide_order();
        }
        return summary_;
    }

private:
    static std::size_t index(role what) { return static_cast<std::size_t>(what); }

    bool is_blank() const
    {
        for (const std::string_view field : fields_) {
            if (!field.empty()) {
                return false;
            }
        }
        return true;
    }

    std::string_view field(role what) const
    {
        const int column = columns_[index(what)];
        return column >= 0 && static_cast<std::size_t>(column) < fields_.size()
                   ? fields_[static_cast<std::size_t>(column)]
                   : std::string_view();
    }

    bool has_column(role what) const { return columns_[index(what)] >= 0; }

    // A section's title: the part of the file the rows after it belong to.
    bool take_title()
    {
        const std::string_view first = fields_[0];
        std::optional<section> titled;
        switch (kind_) {
        case export_kind::acar:
            if (fields_.size() == 1 && first.find_first_of("0123456789") == std::string_view::npos) {
                titled = first == "Fill-Up Records" ? section::purchases
                         : first == "Metadata"      ? section::metadata
                                                    : section::other;
            }
            break;
        case export_kind::fuelio:
        case export_kind::drivvo:
            if (first.substr(0, 2) == "##") {
                const std::string_view name = trimmed(first.substr(2));
                titled = name == "Log" || (kind_ == export_kind::drivvo && name.substr(0, 6) == "Refuel")
                             ? section::purchases
                         : name == "Vehicle" ? section::vehicle
                                             : section::other;
            }
            break;
        case export_kind::road_trip:
            if (fields_.size() == 1 && first.size() > 8 && first.substr(first.size() - 7) == "RECORDS") {
                titled = first == "FUEL RECORDS" ? section::purchases : section::other;
            }
            break;
        default:
            break;
        }
        if (!titled) {
            return false;
        }
        section_ = *titled;
        expecting_header_ = true;
        return true;
    }

    void take_header()
    {
        expecting_header_ = false;
        fields_read_ = static_cast<std::size_t>(-1);
        if (section_ == section::metadata) {
            for (std::size_t column = 0; column < fields_.size(); ++column) {
                if (fields_[column] == "Date Format") {
                    date_format_column_ = static_cast<int>(column);
                }
            }
            return;
        }
        if (section_ == section::vehicle) {
            vehicle_header_.assign(fields_.begin(), fields_.end());
            return;
        }
        if (section_ != section::purchases || kind_ == export_kind::drivvo) {
            return;
        }
        find_columns(kind_, fields_, columns_);
        for (const std::string_view header : fields_) {
            take_units_of_header(header);
        }
        fields_read_ = 0;
        for (const int column : columns_) {
            fields_read_ = std::max(fields_read_, static_cast<std::size_t>(column + 1));
        }
    }

    // The units a header's names state.
    void take_units_of_header(std::string_view header)
    {
        switch (kind_) {
        case export_kind::fuelly_web:
        case export_kind::fuelly_app:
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
            break;
        case export_kind::fuelio:
        case export_kind::road_trip:
            if (names_column("Odo*", header)) {
                state_units(units_.volume, distance_unit_named(unit_in_parentheses(header), units_.distance));
            } else if (names_column("Fuel (*", header)) {
                state_units(volume_unit_named(unit_in_parentheses(header), units_.volume), units_.distance);
            }
            break;
        default:
            break;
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

    // Fuelio's vehicle: its name, and the units it keeps.
    void take_vehicle()
    {
        for (std::size_t column = 0; column < fields_.size() && column < vehicle_header_.size(); ++column) {
            const std::string& name = vehicle_header_[column];
            if (name == "Name" && !fields_[column].empty()) {
                vehicle_name_ = std::string(fields_[column]);
            } else if (name == "DistUnit") {
                state_units(units_.volume, fields_[column] == "1" ? distance_unit::miles : distance_unit::km);
            } else if (name == "FuelUnit") {
                state_units(fields_[column] == "1"   ? volume_unit::us_gallons
                            : fields_[column] == "2" ? volume_unit::uk_gallons
                                                     : volume_unit::litres,
                            units_.distance);
            }
        }
    }

    void skip(std::uint64_t line, const std::string& reason)
    {
        visitor_.skipped(lines_before_ + line, reason, false);
    }

    bool number(role what, const char* name, std::uint64_t line, double& value, exact_decimal& exact)
    {
        const std::string_view text = field(what);
        // A field within the line (not one copied without its doubled
        // quotes) is followed by the line's padding.
        const bool padded = padded_ && text.data() >= line_.data() && text.data() <= line_.data() + line_.size();
        if (read_export_number(text, decimal_mark_, value, exact, padded)) {
            return true;
        }
        skip(line, text.empty() ? std::string("the ") + name + " is missing"
                                : std::string("the ") + name + " \"" + std::string(text) + "\" is no number");
        return false;
    }

    // Whether the row is a purchase at all, and its mark; false when it is
    // passed over or named.
    bool take_type(std::uint64_t line, fill_mark& mark)
    {
        const std::string_view type = field(role::type);
        switch (kind_) {
        case export_kind::fuelly_app:
            if (!type.empty() && !same_name(type, "Gas") && !same_name(type, "Fuel")) {
                ++summary_.rows_passed_over;
                return false;
            }
            return true;
        case export_kind::simply_auto:
            if (!type.empty() && type != "0") {
                ++summary_.rows_passed_over;
                return false;
            }
            return true;
        case export_kind::spritmonitor:
            if (type == "0") {
                skip(line, "marked invalid in the export (type 0), so left out");
                return false;
            }
            mark = type == "2" ? fill_mark::partial : type == "3" ? fill_mark::after_missed : fill_mark::full;
            return true;
        default:
            return true;
        }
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
            mark = fill_mark::after_missed;
        }
        return mark;
    }

    void take_purchase(std::uint64_t line)
    {
        fill_mark mark = fill_mark::full;
        if (!take_type(line, mark)) {
            return;
        }
        if (kind_ == export_kind::lubelogger && !language_known_) {
            // The server's language: 6.10.2026 with a decimal comma, or
            // 10/6/2026 month first.
            language_known_ = true;
            const std::string_view date = field(role::date);
            if (date.find('.') != std::string_view::npos) {
                decimal_mark_ = ',';
            } else if (date.find('/') != std::string_view::npos) {
                dates_ = date_order::month_first;
            }
        }
        mark = mark_of_flags(mark);
        purchase_read& read = current_;
        read.line = lines_before_ + line;
        stored_purchase& numbers = read.numbers;
        numbers = stored_purchase{};
        numbers.fill = mark;
        // A day written as ISO 8601 is handed on as written once the
        // file's order is known: the report reads it, and names a day the
        // calendar lacks, as in a record file. Any other is read here.
        const std::optional<std::string_view> iso_day =
            has_column(role::date) ? iso_day_of(field(role::date)) : std::nullopt;
        std::optional<calendar_date> date;
        if (!iso_day || !order_known_) {
            date = has_column(role::date)
                       ? read_export_date(field(role::date), dates_)
                       : read_export_date(std::string(field(role::year)) + '-' + std::string(field(role::month)) +
                                              '-' + std::string(field(role::day)),
                                          dates_);
            if (!date) {
                const std::string_view text = field(role::date);
                skip(line, text.empty() ? std::string("the date is missing")
                                        : "the date \"" + std::string(text) + "\" is no day of the calendar");
                return;
            }
        }
        if (!number(role::odometer, "odometer reading", line, numbers.odometer, numbers.exact_odometer) ||
            !number(role::quantity, "fuel quantity", line, numbers.fuel_quantity, numbers.exact_fuel_quantity)) {
            return;
        }
        if (!field(role::total_cost).empty() || !has_column(role::unit_price) || field(role::unit_price).empty()) {
            if (!number(role::total_cost, "total cost", line, numbers.total_cost, numbers.exact_total_cost)) {
                return;
            }
        } else {
            double price = 0;
            exact_decimal exact_price;
            if (!number(role::unit_price, "price per unit", line, price, exact_price)) {
                return;
            }
            numbers.exact_total_cost = exact_product(numbers.exact_fuel_quantity, exact_price);
            numbers.total_cost = nearest_double_or(numbers.exact_total_cost, numbers.fuel_quantity * price);
        }
        measure_units units = units_;
        if (has_column(role::distance_unit)) {
            units.distance = distance_unit_named(field(role::distance_unit), units.distance);
        }
        if (has_column(role::volume_unit)) {
            units.volume = volume_unit_named(field(role::volume_unit), units.volume);
        }
        if (!first_units_taken_ && (has_column(role::distance_unit) || has_column(role::volume_unit))) {
            first_units_taken_ = true;
            summary_.units_stated = true;
            summary_.units = units;
        }
        numbers.by_weight = units.volume == volume_unit::kilograms;
        to_kilometres(units.distance, numbers.odometer, numbers.exact_odometer);
        to_litres(units.volume, numbers.fuel_quantity, numbers.exact_fuel_quantity);
        if (!is_plausible(numbers)) {
            skip(line, purchase_problem(numbers));
            return;
        }
        if (iso_day) {
            read.date.assign(*iso_day);
        } else {
            read.date = iso_date_text(*date);
        }
        const std::string_view vehicle = field(role::vehicle);
        if (kind_ == export_kind::simply_auto && !vehicle.empty()) {
            // Simply Auto numbers its vehicles.
            read.car = std::string(file_stem_) + " (vehicle " + std::string(vehicle) + ")";
        } else {
            read.car.assign(!vehicle.empty()         ? vehicle
                            : !vehicle_name_.empty() ? std::string_view(vehicle_name_)
                                                     : file_stem_);
        }
        const std::string_view tank = field(role::tank);
        if (!tank.empty() && tank != "1") {
            read.car += " (tank " + std::string(tank) + ")";
        }
        if (units.volume == volume_unit::kilograms) {
            // Fuel sold by the kilogram never joins a series in litres.
            read.car += " (kg)";
        }
        take_in_order(date);
    }

    // Hands the purchase on, and learns the file's order from the dates of
    // its first purchases: most steps between different dates forward or
    // back, so one date typed wrong among them does not turn the file round.
    void take_in_order(const std::optional<calendar_date>& date)
    {
        give(current_);
        if (order_known_) {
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
    }

    void give(purchase_read& read)
    {
        read.numbers.date = read.date;
        read.numbers.car_type = read.car;
        visitor_.purchase(read.line, read.numbers);
    }

    export_kind kind_;
    std::string_view file_stem_;
    purchase_visitor& visitor_;
    std::uint64_t lines_before_;
    export_summary summary_;
    measure_units units_;
    bool first_units_taken_ = false;
    bool language_known_ = false;
    char separator_ = ',';
    char decimal_mark_ = '.';
    date_order dates_ = date_order::day_first;
    section section_;
    bool expecting_header_;
    column_places columns_{};
    int date_format_column_ = -1;
    std::vector<std::string> vehicle_header_;
    std::string vehicle_name_;
    // A row whose quoted field holds line ends, up to a long row: past
    // that a quote left open is taken as a slip, and the row ends.
    static constexpr std::size_t longest_quoted_row = std::size_t{64} << 10;
    bool continuing_ = false;
    // The row being read, and whether sixteen bytes after it may be read.
    std::string_view line_;
    bool padded_ = false;
    std::string row_text_;
    std::uint64_t row_line_ = 0;
    std::vector<std::string_view> fields_;
    // The fields of a row that are read: up to the last column asked for,
    // once a purchase table's header is read.
    std::size_t fields_read_ = static_cast<std::size_t>(-1);
    std::string unquoted_;
    purchase_read current_;
    bool order_known_ = false;
    // Steps between the dates of the first purchases: forward, back.
    static constexpr int steps_telling_order = 7;
    std::optional<std::int32_t> last_date_;
    int steps_forward_ = 0;
    int steps_back_ = 0;
};

}  // namespace

export_summary read_export(std::istream& input, export_kind kind, std::string_view file_stem,
                           const measure_units& unstated_units, purchase_visitor& visitor,
                           std::uint64_t lines_before)
{
    export_reader reader(kind, file_stem, unstated_units, visitor, lines_before);
    const std::uint64_t lines = for_each_export_line(
        input, [&reader](std::uint64_t line, std::string_view text, bool padded) { reader.row(line, text, padded); });
    export_summary summary = reader.finish();
    summary.lines = lines;
    return summary;
}
