#include "recorder/slip_warning.hpp"

#include "record_format/calendar_date.hpp"

#include "record_format/number_text_form.hpp"
#include "record_format/record_line.hpp"
#include "record_format/text_encoding.hpp"
#include "recorder/message_text.hpp"
#include "slip_rules/car_type_likeness.hpp"
#include "slip_rules/letter_case.hpp"
#include "slip_rules/plausibility.hpp"
#include "slip_rules/slip_thresholds.hpp"
#include "slip_rules/usual_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines of ordinary length: several hundred purchases, enough to find a
// few of one car type among others.
constexpr std::streamoff tail_size = 16384;

// The encoding of the record file open in `file`, told by its first bytes
// (a file Notepad saved as "Unicode" is UTF-16); the file is left at its
// start.
text_encoding encoding_of_file(std::ifstream& file)
{
    std::string first(64, '\0');
    file.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(file.gcount()));
    file.clear();
    file.seekg(0);
    return encoding_of(first);
}

// The record file's last bytes, from the start of a line, as UTF-8;
// `whole` says whether they are the whole file.
std::string file_tail(const std::string& path, bool& whole)
{
    std::ifstream file(path, std::ios::binary);
    const text_encoding encoding = encoding_of_file(file);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (!file || size <= 0) {
        return {};
    }
    // UTF-16 is read from the start of a character's two bytes.
    std::streamoff start = size > tail_size ? size - tail_size : 0;
    start -= is_utf16(encoding) ? start % 2 : 0;
    whole = start == 0;
    file.seekg(start);
    std::string tail(static_cast<std::size_t>(size - start), '\0');
    file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<std::size_t>(file.gcount()));
    if (is_utf16(encoding)) {
        tail = utf8_of_utf16(tail, encoding == text_encoding::utf16_big_endian);
    }
    const std::size_t first_line = start > 0 ? tail.find('\n') : 0;
    return first_line == std::string::npos ? std::string() : tail.substr(first_line + (start > 0 ? 1 : 0));
}

// Whether the record file at `path` holds another purchase of the car type
// whose key is `car_key` than the one just stored: read line by line, as
// this is asked only of a car type new to the file's last kilobytes.
bool holds_car_type_again(const std::string& path, const std::string& car_key)
{
    std::ifstream file(path, std::ios::binary);
    const text_encoding encoding = encoding_of_file(file);
    std::istringstream converted;
    if (is_utf16(encoding)) {
        // Notepad's "Unicode" files are a person's own, typed by hand.
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        converted.str(utf8_of_utf16(text, encoding == text_encoding::utf16_big_endian));
    }
    std::istream& lines = is_utf16(encoding) ? static_cast<std::istream&>(converted) : file;
    int found = 0;
    for (std::string line; found < 2 && std::getline(lines, line);) {
        stored_purchase purchase;
        found += read_record_line(line, purchase).empty() && car_type_key(purchase.car_type) == car_key ? 1 : 0;
    }
    return found == 2;
}

// A price or a figure of fuel next to none (1e-320 litres) or of a
// distance next to none is past any number, and said so.
std::string rounded(double value, int places)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    if (!std::isfinite(value)) {
        return "too large to count";
    }
    return result.ec == std::errc() ? std::string(text, result.ptr) : format_number(value);
}

std::string values_of(const stored_purchase& purchase)
{
    return shown_in_message(purchase.date) + ", " + format_number(purchase.odometer) + " km, " +
           format_number(purchase.fuel_quantity) + " litres, cost " + format_number(purchase.total_cost);
}

// The usual of the car type's earlier purchases, as the report takes it:
// the median of the last few, once there are enough to judge by.
template <typename Value>
std::optional<double> usual_of(const std::vector<stored_purchase>& earlier, Value value)
{
    usual_values values;
    for (std::size_t index = 0; index < earlier.size(); ++index) {
        // The callback gives nothing for an index that has no usable value, and such purchases do
        // not count towards the median.
        if (const std::optional<double> each = value(index)) {
            values.add(*each);
        }
    }
    return values.median(nullptr, 0);
}

// A whole number in English words, as a person reads it aloud: "forty-five
// thousand eight hundred".
std::string in_words(std::uint64_t number)
{
    static const char* const ones[] = {"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                       "ninety"};
    const auto below_thousand = [&](std::uint64_t part) {
        std::string words;
        if (part >= 100) {
            words = std::string(ones[part / 100]) + " hundred";
            part %= 100;
            if (part == 0) {
                return words;
            }
            words += " ";
        }
        if (part < 20) {
            return words + ones[part];
        }
        return words + tens[part / 10] + (part % 10 != 0 ? std::string("-") + ones[part % 10] : std::string());
    };
    if (number < 1000) {
        return below_thousand(number);
    }
    static const char* const scales[] = {"", " thousand", " million", " billion", " trillion", " quadrillion",
                                         " quintillion"};
    std::vector<std::string> groups;
    for (std::size_t scale = 0; number > 0; ++scale, number /= 1000) {
        if (number % 1000 != 0) {
            groups.push_back(below_thousand(number % 1000) + scales[scale]);
        }
    }
    std::string words;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        words += (words.empty() ? "" : " ") + *group;
    }
    return words;
}

// The reading meant by one typed with a point for thousands: "45.800" is
// 45800; nothing for any other form.
std::optional<std::string> thousands_meant(std::string_view typed)
{
    const std::size_t point = typed.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char each) { return each >= '0' && each <= '9'; });
    };
    if (point == std::string_view::npos || typed.size() - point - 1 != 3 || !digits(typed.substr(0, point)) ||
        !digits(typed.substr(point + 1)) || point > 12) {
        return std::nullopt;
    }
    std::string meant = std::string(typed.substr(0, point)) + std::string(typed.substr(point + 1));
    meant.erase(0, std::min(meant.find_first_not_of('0'), meant.size() - 1));
    return meant;
}

}  // namespace

std::string slip_warning(const purchase_entry& entry, const std::string& path, const std::string& typed_odometer)
{
    // A date of the shape of one that names no day in either order (the
    // 31st of February) is stored as typed, and counted in no period.
    const date_reading day_first = read_date(entry.date, date_order::day_first);
    const date_reading month_first = read_date(entry.date, date_order::month_first);
    if (day_first.problem == date_problem::no_such_day &&
        (month_first.problem == date_problem::no_such_day || month_first.problem == date_problem::unknown_form)) {
        return "Check the last line of " + shown_in_message(path) + ": the date " + shown_in_message(entry.date) +
               " is no day of the calendar, so the report counts this purchase in no month or year; mend that line "
               "in a text editor if the date is wrong.";
    }
    bool whole_file = false;
    const std::string tail = file_tail(path, whole_file);
    std::string stored = record_line(entry);
    stored.resize(stored.size() - record_line_end.size());
    // The car type's purchases up to the line just stored, the last of
    // them; another run may have appended after it. A car type typed in
    // other capitals is the same car, as the report counts it.
    const std::string car_key = car_type_key(entry.car_type);
    std::vector<stored_purchase> purchases;
    // The car types alike to this one before its first purchase here, and
    // how many purchases each has.
    std::map<std::string, std::size_t> alike;
    std::optional<std::size_t> own;
    std::string_view rest(tail);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        stored_purchase purchase;
        if (!read_record_line(line, purchase).empty() || !is_plausible(purchase)) {
            continue;
        }
        if (car_type_key(purchase.car_type) != car_key) {
            if (purchases.empty() && alike_car_types(purchase.car_type, entry.car_type)) {
                ++alike[std::string(purchase.car_type)];
            }
            continue;
        }
        purchases.push_back(purchase);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line == stored) {
            own = purchases.size() - 1;
        }
    }
    if (own && *own == 0 && !alike.empty() && (whole_file || !holds_car_type_again(path, car_key))) {
        // The car type the alike purchases are most often of.
        const std::string& usual =
            std::max_element(alike.begin(), alike.end(),
                             [](const auto& one, const auto& other) { return one.second < other.second; })
                ->first;
        return "Check the last line of " + shown_in_message(path) + ": " + shown_in_message(entry.car_type) +
               ", a new car type? earlier purchases are of " + shown_in_message(usual) +
               "; mend that line in a text editor if the car type is mistyped.";
    }
    if (!own || *own == 0) {
        return {};
    }
    const stored_purchase& here = purchases[*own];
    const stored_purchase& previous = purchases[*own - 1];
    const std::string start = "Check the last line of " + shown_in_message(path) + ": ";
    const std::string car = shown_in_message(entry.car_type) + "'s";
    const std::string mend = "; mend that line in a text editor if a number is wrong.";
    if (here.odometer == previous.odometer && here.fuel_quantity == previous.fuel_quantity &&
        here.total_cost == previous.total_cost) {
        return start + "it is the same purchase as " + car + " previous one (" + values_of(previous) +
               "); delete one of them in a text editor if it was recorded twice.";
    }
    // A reading typed with a point for thousands is a thousand times too
    // small, far below the previous one.
    if (const std::optional<std::string> meant = thousands_meant(typed_odometer);
        meant && here.odometer * 100 < previous.odometer) {
        return start + typed_odometer + " was stored as " + format_number(here.odometer) + " km; for " +
               in_words(std::stoull(*meant)) + ", type " + *meant + mend;
    }
    if (!(here.odometer > previous.odometer)) {
        return start + "the odometer reading " + format_number(here.odometer) + " is not above " + car +
               " previous one (" + values_of(previous) + ")" + mend;
    }
    purchases.resize(*own);
    using namespace slip_thresholds;
    const double price = here.total_cost / here.fuel_quantity;
    const std::optional<double> usual_price = usual_of(purchases, [&](std::size_t index) -> std::optional<double> {
        return purchases[index].total_cost / purchases[index].fuel_quantity;
    });
    if (usual_price && !within(price, *usual_price, far_off_below, far_off_above)) {
        // A point lost or slipped in the cost gives the usual price at a
        // power of ten.
        const std::optional<int> power = fitting_power_of_ten(
            [&](int each) { return within(price * std::pow(10.0, each), *usual_price, near_below, near_above); },
            [&](int each) { return distance_from_usual(price * std::pow(10.0, each), *usual_price); });
        const std::string looks_like =
            power ? ": the cost " + format_number(here.total_cost) + " looks like " +
                        format_number(nearest_double_or(scaled_by_power_of_ten(here.exact_total_cost, *power),
                                                        here.total_cost * std::pow(10.0, *power)))
                  : std::string();
        return start + "its price per litre, " + rounded(price, 2) + ", is far from " + car + " usual " +
               rounded(*usual_price, 2) + looks_like + " (the previous purchase: " + values_of(previous) + ")" + mend;
    }
    const double distance = nearest_double_or(exact_difference(here.exact_odometer, previous.exact_odometer),
                                              here.odometer - previous.odometer);
    const double figure = 100 * here.fuel_quantity / distance;
    const std::optional<double> usual_figure = usual_of(purchases, [&](std::size_t index) -> std::optional<double> {
        const double each = index > 0 ? purchases[index].odometer - purchases[index - 1].odometer : 0;
        return each > 0 ? std::optional<double>(100 * purchases[index].fuel_quantity / each) : std::nullopt;
    });
    if (usual_figure && !within(figure, *usual_figure, far_below, far_above)) {
        return start + format_number(here.fuel_quantity) + " litres over the " + format_number(distance) +
               " km since " + car + " previous purchase (" + values_of(previous) + ") make " + rounded(figure, 1) +
               " litres per 100 km, far " + (figure < *usual_figure ? "below" : "above") + " its usual " +
               rounded(*usual_figure, 1) + mend;
    }
    return {};
}
