/*
 * Gathers purchases one at a time as ready-made record lines, then sorts and writes them in one
 * go. Each purchase is turned into text as it arrives and kept with a sort day, its line number
 * and its marks; car types whose spelling changes are noted alongside. write must therefore come
 * after the last purchase: it sorts the kept records in place, sends the lines to one stream, and
 * reports on the other what the lines could not carry.
 */
#include "writing/record_lines_output.hpp"

#include "console/terminal_text.hpp"
#include "record_format/record_line.hpp"
#include "writing/problem_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Here `places` is the factor, not a count of digits: 10 keeps tenths, so 12345.67 becomes
// 123456.7, rounds to 123457 and gives 12345.7.
double rounded_to(double value, double places)
{
    return std::round(value * places) / places;
}

// The day as the recorder's users type it, day first.
std::string day_first_text(const calendar_date& date)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d/%02d/%04d", date.day, date.month, date.year);
    return text.data();
}

// A word with no byte a record line cannot hold or a terminal would act on,
// and no space: the recorder takes a name of several words joined by `_`,
// and the report takes both spellings for one car type.
std::string record_word(std::string_view word)
{
    // Works byte by byte, so bytes above 0x7F stay and UTF-8 letters survive: `Ford Focus` becomes
    // `Ford_Focus`. Two spaces in a row become two underscores.
    std::string text(word);
    for (char& character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte <= 0x20 || byte == 0x7F) {
            character = '_';
        }
    }
    return text;
}

// Caps on how many items a message names; the rest are only counted.
constexpr std::size_t joined_named_at_most = 5;

constexpr std::size_t marks_named_at_most = 20;

}  // namespace

void record_lines_output::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    purchase_entry entry;
    const date_reading date = read_date(purchase.date, dates_);
    const bool dated = date.problem == date_problem::none;
    // An export's dates are ISO 8601; a record file's stay as typed.
    entry.date = dated && has_iso_day_form(purchase.date) ? day_first_text(date.date) : record_word(purchase.date);
    entry.car_type = record_word(purchase.car_type);
    // Only a changed spelling is noted, once each however many purchases use it. The original is
    // kept, since write shows both forms.
    if (entry.car_type != purchase.car_type &&
        std::find(joined_car_types_.begin(), joined_car_types_.end(), purchase.car_type) == joined_car_types_.end()) {
        joined_car_types_.emplace_back(purchase.car_type);
    }
    entry.odometer = rounded_to(purchase.odometer, 10);
    entry.fuel_quantity = rounded_to(purchase.fuel_quantity, 100);
    entry.total_cost = purchase.total_cost;
    std::string text = record_line(entry);
    // Swaps the record file's own line ending for a single line feed. This relies on record_line
    // ending its text with record_line_end; otherwise the cut would take part of the last value.
    text.resize(text.size() - record_line_end.size());
    text += '\n';
    // A purchase whose date can't be read takes the day of the last dated one before it, so
    // sorting keeps it beside its neighbours.
    if (dated) {
        last_day_ = date.date.key();
    }
    records_.push_back({last_day_, line_number, std::move(text), purchase.fill, purchase.cost_known,
                        purchase.fuel_known});
}

void record_lines_output::write(std::ostream& output, std::ostream& errors, const record_places& places)
{
    // The sort must be stable: purchases of one day, and undated ones that borrowed that day, keep
    // the order they were read in.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const record& one, const record& other) { return one.day < other.day; });
    if (!joined_car_types_.empty()) {
        std::string names;
        for (std::size_t index = 0; index < joined_car_types_.size() && index < joined_named_at_most; ++index) {
            const std::string& name = joined_car_types_[index];
            names += (index == 0 ? "" : ", ") + quoted_value(name) + " as " + record_word(name);
        }
        if (joined_car_types_.size() > joined_named_at_most) {
            names += " and " + std::to_string(joined_car_types_.size() - joined_named_at_most) + " more";
        }
        errors << "fuel_report: car types of several words are written with _ for each space, as fuel_recorder "
                  "takes them and fuel_report counts them as one: "
               << names << ".\n";
    }
    std::string marks;
    std::size_t marked = 0;
    std::string costless;
    std::size_t without_cost = 0;
    const auto place_of = [&places](std::uint64_t line_number) {
        return file_name_text(places.name(places.file_of(line_number))) + ':' +
               std::to_string(places.line_in_file(line_number));
    };
    for (const record& each : records_) {
        output << each.text;
        // The counter rises only when fuel or cost is unknown, and goes on rising after the names
        // stop: with 23 such purchases, 20 are named and " and 3 more" follows.
        if ((!each.cost_known || !each.fuel_known) && ++without_cost <= marks_named_at_most) {
            costless += (without_cost == 1 ? "" : ", ") + place_of(each.line_number) +
                        (!each.fuel_known ? each.cost_known ? " (fuel)" : " (fuel and cost)" : " (cost)");
        }
        if (each.fill == fill_mark::full) {
            continue;
        }
        // Counted apart from unknown fuel or cost, so one purchase can appear in both messages.
        if (++marked <= marks_named_at_most) {
            marks += std::string(marked == 1 ? "" : ", ") + place_of(each.line_number) +
                     (each.fill == fill_mark::partial  ? " (partial fill)"
                      : each.fill == fill_mark::reset ? " (a new start)"
                                                      : " (first after a missed fill)");
        }
    }
    if (without_cost > 0) {
        if (without_cost > marks_named_at_most) {
            costless += " and " + std::to_string(without_cost - marks_named_at_most) + " more";
        }
        errors << "fuel_report: " << without_cost
               << (without_cost == 1 ? " purchase has" : " purchases have")
               << " no known fuel or cost, written as 0, to mend by hand: " << costless << ".\n";
    }
    if (marked == 0) {
        return;
    }
    if (marked > marks_named_at_most) {
        marks += " and " + std::to_string(marked - marks_named_at_most) + " more";
    }
    errors << "fuel_report: " << marked << (marked == 1 ? " purchase carries a mark" : " purchases carry marks")
           << " a record line cannot hold, written as full fills: " << marks << ".\n";
}
