#include "reading/other_apps/sheet_reading.hpp"

#include "console/terminal_text.hpp"
#include "reading/csv_records.hpp"
#include "reading/line_reader.hpp"
#include "reading/other_apps/export_units.hpp"
#include "reading/other_apps/export_values.hpp"
#include "reading/other_apps/name_matching.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The first rows a sheet's columns are told by; the rest are read as they
// come.
constexpr std::size_t rows_telling_columns = 200;
constexpr std::size_t longest_line_held = std::size_t{1} << 20;
constexpr int steps_telling_order = 7;

// A cell the owner left unknown: blank, "unk", "?", "-", "n/a".
bool unknown(std::string_view cell)
{
    cell = trimmed(cell);
    return cell.empty() || same_name(cell, "unk") || same_name(cell, "unknown") || cell == "?" || cell == "-" ||
           same_name(cell, "n/a") || same_name(cell, "na");
}

// A cell of the owner's own yes or no: "Y", "yes", "x", "1", "full".
std::optional<bool> mark_of(std::string_view cell)
{
    cell = trimmed(cell);
    if (same_name(cell, "x") || same_name(cell, "f")) {
        return true;
    }
    if (same_name(cell, "p")) {
        return false;
    }
    if (const std::optional<bool> word = fill_word(cell)) {
        return word;
    }
    return read_flag(cell);
}

// Whether most of a row's cells are numbers or dates: a row of purchases,
// not a header.
bool looks_like_values(const std::vector<std::string_view>& fields, char decimal_mark)
{
    std::size_t values = 0;
    std::size_t filled = 0;
    for (const std::string_view field : fields) {
        if (trimmed(field).empty()) {
            continue;
        }
        ++filled;
        double value = 0;
        exact_decimal exact;
        values += read_export_number(field, decimal_mark, value, exact) ||
                          read_export_date(field, date_order::day_first) ||
                          read_export_date(field, date_order::month_first)
                      ? 1U
                      : 0U;
    }
    return filled > 0 && values * 2 > filled;
}

// Rows held until they can be read (a sheet's first rows, which tell its
// columns; the whole of a sheet of trips listed newest first), their fields
// in one text, each after its length: a row costs little beside its text.
class held_rows {
public:
    void add(std::uint64_t line, const std::vector<std::string_view>& fields)
    {
        rows_.push_back({line, text_.size(), fields.size()});
        for (const std::string_view field : fields) {
            const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(field.size(), UINT32_MAX));
            char length_bytes[sizeof length];
            std::memcpy(length_bytes, &length, sizeof length);
            text_.append(length_bytes, sizeof length);
            text_.append(field.substr(0, length));
        }
    }
    std::size_t size() const { return rows_.size(); }
    void clear()
    {
        rows_ = {};
        text_ = {};
    }
    // Calls `visit` with each row's line and fields, in the order held.
    template <typename Visit>
    void for_each(Visit visit) const
    {
        std::vector<std::string_view> fields;
        for (const row& each : rows_) {
            fields.clear();
            std::size_t place = each.offset;
            for (std::size_t field = 0; field < each.fields; ++field) {
                std::uint32_t length = 0;
                std::memcpy(&length, text_.data() + place, sizeof length);
                place += sizeof length;
                fields.emplace_back(text_.data() + place, length);
                place += length;
            }
            visit(each.line, fields);
        }
    }

private:
    struct row {
        std::uint64_t line;
        std::size_t offset;
        std::size_t fields;
    };
    std::string text_;
    std::vector<row> rows_;
};

class sheet_reader {
public:
    sheet_reader(std::string_view file_stem, const std::vector<column_choice>& choices, purchase_visitor& visitor,
                 std::uint64_t lines_before)
        : file_stem_(file_stem), choices_(choices), visitor_(visitor), lines_before_(lines_before)
    {
        summary_.dates_as_typed = true;
    }

    void line(std::uint64_t number, std::string_view text)
    {
        if (!separator_settled_ && !records_.in_record()) {
            settle_separator(text);
            summary_.saved_with_from_line = summary_.saved_with ? number : 0;
        }
        if (records_.take(number, text)) {
            record();
        }
    }

    export_summary finish()
    {
        if (records_.finish()) {
            record();
        }
        if (!layout_) {
            decide_layout();
        }
        if (trips_backward_) {
            start_trips_backward();
            take_waiting_rows();
        }
        summary_.newest_first = steps_back_ > steps_forward_;
        return summary_;
    }

private:
    const std::vector<std::string_view>& fields() const { return records_.fields(); }

    // The first line of several fields tells the separator: the most
    // frequent of commas, semicolons (with decimal commas) and tabs.
    void settle_separator(std::string_view text)
    {
        const auto [commas, semicolons, tabs] = count_separators(text);
        if (commas + semicolons + tabs == 0) {
            return;
        }
        separator_settled_ = true;
        separator_ = tabs > std::max(commas, semicolons) ? '\t' : semicolons > commas ? ';' : ',';
        decimal_mark_ = separator_ == ';' ? ',' : '.';
        records_.set_separator(separator_);
        if (separator_ != ',') {
            summary_.saved_with = separator_;
        }
    }

    void record()
    {
        ++summary_.records;
        if (records_.is_blank()) {
            ++summary_.records_not_rows;
            return;
        }
        if (!header_seen_) {
            header_seen_ = true;
            if (!looks_like_values(fields(), decimal_mark_)) {
                header_.assign(fields().begin(), fields().end());
                ++summary_.records_not_rows;
                return;
            }
            summary_.has_header = false;
        }
        if (!layout_ || trips_backward_) {
            waiting_.add(records_.line_number(), fields());
            if (!layout_ && waiting_.size() >= rows_telling_columns) {
                decide_layout();
            }
            return;
        }
        take_row(records_.line_number(), fields());
    }

    void decide_layout()
    {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(waiting_.size());
        waiting_.for_each([&rows](std::uint64_t, const std::vector<std::string_view>& fields) {
            rows.emplace_back(fields.begin(), fields.end());
        });
        layout_ = sheet_layout_of(header_, rows, decimal_mark_, choices_);
        summary_.sheet = layout_;
        summary_.dates = layout_->dates;
        summary_.units_stated = true;
        summary_.units = layout_->units;
        if (summary_.units.volume == volume_unit::kilograms) {
            summary_.units.volume = volume_unit::litres;
        }
        // The trips of a sheet listed newest first run back from its last
        // reading, which only its end tells: it is held whole.
        trips_backward_ = has(sheet_role::trip) && !has(sheet_role::odometer) && rows_step_back();
        if (!trips_backward_) {
            take_waiting_rows();
        }
    }

    void take_waiting_rows()
    {
        waiting_.for_each([this](std::uint64_t line, const std::vector<std::string_view>& fields) { take_row(line, fields); });
        waiting_.clear();
    }

    // Whether the dates of the rows held step back more often than forward.
    bool rows_step_back() const
    {
        int back = 0;
        int forward = 0;
        std::optional<std::int32_t> last;
        waiting_.for_each([&](std::uint64_t, const std::vector<std::string_view>& fields) {
            if (const std::optional<calendar_date> day = read_export_date(cell(fields, sheet_role::date), layout_->dates)) {
                if (last && day->key() != *last) {
                    (day->key() < *last ? back : forward) += 1;
                }
                last = day->key();
            }
        });
        return back > forward;
    }

    // Each car's reading at its newest row: all its trips added up.
    void start_trips_backward()
    {
        waiting_.for_each([this](std::uint64_t, const std::vector<std::string_view>& fields) {
            const std::string_view trip = cell(fields, sheet_role::trip);
            double value = 0;
            exact_decimal exact;
            if (unknown(trip) || trimmed(cell(fields, sheet_role::fuel)).empty() || sheet_sums(fields, trip) ||
                !read_export_number(trip, decimal_mark_, value, exact)) {
                return;
            }
            to_kilometres(layout_->units.distance, value, exact);
            car_of(fields, car_);
            car_reading& total = reading_of(car_);
            total.exact = exact.held && total.exact.held ? exact_sum(total.exact, exact) : exact_decimal{};
            total.odometer = nearest_double_or(total.exact, total.odometer + value);
        });
        for (auto& [car, reading] : cars_) {
            reading.known = true;
        }
    }

    std::string_view cell(const std::vector<std::string_view>& row, sheet_role role) const
    {
        const int column = layout_->column(role);
        return column >= 0 && static_cast<std::size_t>(column) < row.size() ? trimmed(row[static_cast<std::size_t>(column)])
                                                                            : std::string_view();
    }

    bool has(sheet_role role) const { return layout_->column(role) >= 0; }

    void skip(std::uint64_t line, const std::string& reason)
    {
        visitor_.skipped(lines_before_ + line, reason, skipped_look::as_it_is);
    }

    // A number of the row, or why it is none.
    bool number(std::string_view text, const char* name, std::uint64_t line, double& value, exact_decimal& exact)
    {
        if (read_export_number(text, decimal_mark_, value, exact)) {
            return true;
        }
        skip(line, std::string("the ") + name + " " + quoted_value(text) + " is no number");
        return false;
    }

    // The car's reading so far: its last reading, or the sum of its trips.
    struct car_reading {
        double odometer = 0;
        exact_decimal exact = exact_decimal::zero();
        bool known = false;
    };

    void take_row(std::uint64_t line, const std::vector<std::string_view>& row)
    {
        if (layout_->missing) {
            ++summary_.rows_unread;
            return;
        }
        const std::string_view fuel_cell = cell(row, sheet_role::fuel);
        const bool by_trip = !has(sheet_role::odometer);
        const std::string_view reading_cell = cell(row, by_trip ? sheet_role::trip : sheet_role::odometer);
        car_of(row, car_);
        const std::string& by_weight_car = car_;
        car_reading& so_far = reading_of(by_weight_car);
        // A row without fuel is no fill: a service, a note, the sheet's own
        // sums. A fill whose fuel the owner marked unknown ("unk", "?") is
        // one, wherever its reading is known or not.
        if (trimmed(fuel_cell).empty() || sheet_sums(row, reading_cell)) {
            ++summary_.rows_passed_over;
            return;
        }
        stored_purchase numbers;
        // The reading, or the trip added to the car's reading so far.
        const bool reading_known = !unknown(reading_cell);
        car_reading at_row;
        if (reading_known) {
            double value = 0;
            exact_decimal exact;
            if (!number(reading_cell, by_trip ? "distance" : "odometer reading", line, value, exact)) {
                visitor_.purchase_lost(lines_before_ + line, by_weight_car);
                return;
            }
            to_kilometres(layout_->units.distance, value, exact);
            if (by_trip && trips_backward_) {
                // This row's reading is the car's so far; the trip leads
                // back to the one before it in time.
                at_row = so_far;
                so_far.exact = exact.held && so_far.exact.held ? exact_difference(so_far.exact, exact) : exact_decimal{};
                so_far.odometer = nearest_double_or(so_far.exact, so_far.odometer - value);
            } else if (by_trip) {
                so_far.exact = exact.held && so_far.exact.held ? exact_sum(so_far.exact, exact) : exact_decimal{};
                so_far.odometer = nearest_double_or(so_far.exact, so_far.odometer + value);
                at_row = so_far;
            } else {
                so_far.odometer = value;
                so_far.exact = exact;
                at_row = so_far;
            }
            so_far.known = true;
            at_row.known = true;
        } else {
            at_row = so_far;
        }
        if (unknown(fuel_cell)) {
            // Its fuel went into the next stretch unrecorded.
            ++summary_.fuel_unknown;
            visitor_.purchase_lost(lines_before_ + line, by_weight_car);
            return;
        }
        // In a sheet of trips, a fill whose trip was not noted is the first
        // of its car, or starts a stretch afresh: the next trip runs from it.
        const bool trip_unknown = by_trip && !reading_known;
        if (trip_unknown) {
            so_far.known = true;
            at_row.known = true;
        }
        if (!at_row.known) {
            ++summary_.rows_passed_over;  // fuel before any reading tells nothing
            return;
        }
        numbers.odometer = at_row.odometer;
        numbers.exact_odometer = at_row.exact;
        if (!number(fuel_cell, "fuel quantity", line, numbers.fuel_quantity, numbers.exact_fuel_quantity)) {
            visitor_.purchase_lost(lines_before_ + line, by_weight_car);
            return;
        }
        const std::string_view total = cell(row, sheet_role::total_cost);
        const std::string_view price = cell(row, sheet_role::unit_price);
        if (!total.empty()) {
            if (!number(total, "total cost", line, numbers.total_cost, numbers.exact_total_cost)) {
                visitor_.purchase_lost(lines_before_ + line, by_weight_car);
                return;
            }
        } else if (!price.empty()) {
            double unit_price = 0;
            exact_decimal exact_price;
            if (!number(price, "price per unit", line, unit_price, exact_price)) {
                visitor_.purchase_lost(lines_before_ + line, by_weight_car);
                return;
            }
            const int hundredths = layout_->price_in_hundredths ? -2 : 0;
            numbers.exact_total_cost =
                scaled_by_power_of_ten(exact_product(numbers.exact_fuel_quantity, exact_price), hundredths);
            numbers.total_cost = nearest_double_or(numbers.exact_total_cost,
                                                   numbers.fuel_quantity * unit_price * (hundredths != 0 ? 0.01 : 1.0));
        } else {
            numbers.exact_total_cost = exact_decimal::zero();
        }
        to_litres(layout_->units.volume, numbers.fuel_quantity, numbers.exact_fuel_quantity);
        numbers.by_weight = layout_->units.volume == volume_unit::kilograms;
        // The owner's marks; a fill whose reading was not known joins its
        // fuel to the next with one.
        if (has(sheet_role::full) && mark_of(cell(row, sheet_role::full)) == false) {
            numbers.fill = fill_mark::partial;
        }
        if (has(sheet_role::partial) && mark_of(cell(row, sheet_role::partial)).value_or(false)) {
            numbers.fill = fill_mark::partial;
        }
        if (has(sheet_role::missed) && mark_of(cell(row, sheet_role::missed)).value_or(false)) {
            numbers.fill = fill_mark::after_missed;
        }
        if (trip_unknown) {
            ++summary_.trips_unknown;
            numbers.fill = fill_mark::after_missed;
        } else if (!reading_known) {
            ++summary_.reading_unknown;
            numbers.fill = fill_mark::partial;
        }
        if (!is_plausible(numbers)) {
            skip(line, purchase_problem(numbers));
            visitor_.purchase_lost(lines_before_ + line, by_weight_car);
            return;
        }
        const std::string_view date = cell(row, sheet_role::date);
        const std::string typed_date = typed_day(date);
        numbers.date = typed_date;
        numbers.car_type = by_weight_car;
        visitor_.purchase(lines_before_ + line, numbers);
        learn_order(typed_date);
    }

    // The car a row is of: the one its car column names, else the file's.
    void car_of(const std::vector<std::string_view>& row, std::string& car) const
    {
        const std::string_view named_car = cell(row, sheet_role::car);
        car.assign(has(sheet_role::car) && !named_car.empty() ? named_car : file_stem_);
        if (layout_->units.volume == volume_unit::kilograms) {
            car += " (kg)";  // gas by the kilogram, a series of its own
        }
    }

    // Whether a row is the sheet's own sums ("Total", "Average"): its date
    // a word of no digits, or no date and no reading.
    bool sheet_sums(const std::vector<std::string_view>& row, std::string_view reading_cell) const
    {
        if (!has(sheet_role::date)) {
            return false;
        }
        const std::string_view date = trimmed(cell(row, sheet_role::date));
        if (date.empty()) {
            return unknown(reading_cell);
        }
        return std::none_of(date.begin(), date.end(), [](char character) { return character >= '0' && character <= '9'; });
    }

    // The car's reading so far; a sheet's rows are mostly of one car, or
    // of a few in turn.
    car_reading& reading_of(const std::string& car)
    {
        if (last_car_ != nullptr && last_car_->first == car) {
            return last_car_->second;
        }
        last_car_ = &*cars_.try_emplace(car).first;
        return last_car_->second;
    }

    // Most steps between the dates of the first purchases tell whether the
    // sheet lists the newest first.
    void learn_order(std::string_view date)
    {
        if (!summary_.dates_year_last) {
            const std::optional<date_parts> parts = split_date(date);
            summary_.dates_year_last = parts && parts->count == 3 && parts->runs[0].length != 4;
        }
        if (steps_forward_ + steps_back_ >= steps_telling_order) {
            return;
        }
        std::optional<calendar_date> day = read_export_date(date, layout_->dates);
        if (!day) {
            return;
        }
        const std::int32_t key = day->key();
        if (last_day_ && key != *last_day_) {
            (key > *last_day_ ? steps_forward_ : steps_back_) += 1;
        }
        last_day_ = key;
    }

    std::string_view file_stem_;
    const std::vector<column_choice>& choices_;
    purchase_visitor& visitor_;
    std::uint64_t lines_before_;
    export_summary summary_;
    csv_records records_;
    bool separator_settled_ = false;
    char separator_ = ',';
    char decimal_mark_ = '.';
    bool header_seen_ = false;
    std::vector<std::string> header_;
    std::optional<sheet_layout> layout_;
    held_rows waiting_;
    std::unordered_map<std::string, car_reading> cars_;
    std::pair<const std::string, car_reading>* last_car_ = nullptr;
    std::string car_;
    std::optional<std::int32_t> last_day_;
    bool trips_backward_ = false;
    int steps_forward_ = 0;
    int steps_back_ = 0;
};

}  // namespace

export_summary read_sheet(std::istream& input, std::string_view file_stem, const std::vector<column_choice>& choices,
                          purchase_visitor& visitor, std::uint64_t lines_before)
{
    sheet_reader reader(file_stem, choices, visitor, lines_before);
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
