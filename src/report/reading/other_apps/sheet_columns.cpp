/*
 * Works out which column of an owner's own spreadsheet holds the date, the car, the distance, the
 * fuel, the money and the marks of full, partial or missed fills. Headers are split into words and
 * matched against lists in several languages; where the words leave a doubt, the numbers in the
 * rows settle whether a column is a reading or a trip, a total or a price per unit. The caller's
 * choices are then laid over that result, and the units, the order of the dates and the first role
 * still missing are derived from the final columns. That order matters, since each step reads the
 * roles the earlier ones set in the layout. A column of -1 means that no column has the role.
 */
#include "reading/other_apps/sheet_columns.hpp"

#include "reading/other_apps/export_values.hpp"
#include "reading/other_apps/name_matching.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// A header as words: small letters, split at anything but letters and
// digits, so "Odo (km)", "total_km" and "Km-Stand" read alike.
std::vector<std::string> words_of(std::string_view header)
{
    std::vector<std::string> words;
    std::string word;
    for (const char character : header) {
        const auto byte = static_cast<unsigned char>(character);
        // Bytes from 0x80 up count as letters, so the UTF-8 of "€" or "coût" stays in one word.
        // Only A to Z are made small, which is why accented words match just as they are written
        // in the lists.
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80 || byte == '$';
        if (byte >= 'A' && byte <= 'Z') {
            word += static_cast<char>(byte - 'A' + 'a');
        } else if (letter || (byte == '/' && word.empty())) {
            word += character;
        } else {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
            // A slash that ends a word is kept as a word of its own, because it tells a price per
            // unit from a sum: "Euro/Liter" gives "euro", "/" and "liter".
            if (byte == '/') {
                words.emplace_back("/");
            }
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

bool has_word(const std::vector<std::string>& words, std::initializer_list<std::string_view> any)
{
    // Whole words are compared, so short entries such as "l" or "p" do not match inside longer
    // words.
    return std::any_of(words.begin(), words.end(), [&any](const std::string& word) {
        return std::find(any.begin(), any.end(), word) != any.end();
    });
}

// Two words in a row: "price per", "total km".
bool has_pair(const std::vector<std::string>& words, std::string_view first, std::string_view second)
{
    // Written as index + 1 < size so that an empty list of words does not wrap around below zero.
    for (std::size_t index = 0; index + 1 < words.size(); ++index) {
        if (words[index] == first && words[index + 1] == second) {
            return true;
        }
    }
    return false;
}

bool starts_word(const std::vector<std::string>& words, std::initializer_list<std::string_view> starts)
{
    return std::any_of(words.begin(), words.end(), [&starts](const std::string& word) {
        return std::any_of(starts.begin(), starts.end(),
                           [&word](std::string_view start) { return word.compare(0, start.size(), start) == 0; });
    });
}

bool names_miles(const std::vector<std::string>& words)
{
    return has_word(words, {"mi", "mile", "miles", "mileage", "milage"});
}

bool names_km(const std::vector<std::string>& words)
{
    return has_word(words, {"km", "kms", "kilometres", "kilometers", "kilometer", "kilometre"}) ||
           starts_word(words, {"kilom", "chilom", "quilom"});
}

// What a header's words say its column holds, by themselves; a price
// that may be per unit or the total, and a distance that may be a reading
// or a trip, are told by their values after.
enum class header_says { nothing, date, car, odometer, trip, distance, fuel, total, unit_price, price, full, partial, missed };

header_says what_header_says(std::string_view header)
{
    // The tests run from the most telling words to the vaguest and the first match wins, so their
    // order is part of the result. "Partial fill" must meet "partial" before "fill", which alone
    // means fuel, and "Fuel cost" must meet "cost" before "fuel". A word added to one list can
    // take headers away from all the tests below it.
    const std::vector<std::string> words = words_of(header);
    if (words.empty()) {
        return header_says::nothing;
    }
    if (has_word(words, {"missed", "verpasst", "manqué", "mancato", "perdido"})) {
        return header_says::missed;
    }
    if (has_word(words, {"partial", "parcial", "parziale", "partiel", "teilweise", "teilbetankung", "teilgetankt"})) {
        return header_says::partial;
    }
    // German runs its words together: "Volltank", "Vollbetankung".
    if (has_word(words, {"full", "filled", "fillup", "fulltank", "voll", "vollgetankt", "volltank", "vollbetankung",
                         "plein", "pieno", "lleno", "cheio", "completo"})) {
        return header_says::full;
    }
    // Money per unit of fuel: "Cost per litre", "Euro/Liter", "$/gal".
    const bool names_money = has_word(words, {"price", "preis", "prix", "prezzo", "precio", "preço", "cost", "costs",
                                              "kosten", "coût", "cout", "costo", "custo", "euro", "euros", "eur", "€",
                                              "£", "$", "usd", "gbp", "chf", "dollars", "pence", "p"});
    // Money and a fuel unit are not enough by themselves: a word such as "per" or a slash has to
    // join them, so "Cost per litre" is a unit price, while "Cost (litres)" goes on to the tests
    // below.
    const bool names_fuel_unit = has_word(words, {"l", "litre", "liter", "litres", "liters", "ltr", "litro", "litri",
                                                  "litros", "gal", "gallon", "gallons", "kg"});
    if (names_money && names_fuel_unit && has_word(words, {"per", "pro", "par", "por", "/"})) {
        return header_says::unit_price;
    }
    // The owner's own sums and the app's figures: never a purchase's part.
    if (has_word(words, {"mpg", "economy", "consumption", "verbrauch", "consommation", "consumo", "eff", "day",
                         "week", "month", "brand", "station", "type", "octane", "aki", "latitude", "longitude",
                         "notes", "note", "zip", "town", "state", "company", "time", "product", "pump"}) ||
        (has_word(words, {"/"}) && !has_word(words, {"price", "preis", "prix", "prezzo", "precio", "preço"}) &&
         !(words.size() == 3 && has_word(words, {"l", "gal"})))) {
        return header_says::nothing;
    }
    // Catches the unit prices that name no fuel unit, such as "Price per unit" or "Unit price". It
    // has to precede the plain price test, which would leave them to be told by their values.
    if (has_word(words, {"ppl", "ppg", "unitprice"}) || has_pair(words, "price", "per") ||
        has_pair(words, "unit", "price") || has_word(words, {"/"}) ||
        has_word(words, {"literpreis", "litrepreis", "volumeprice"})) {
        return header_says::unit_price;
    }
    if (has_word(words, {"date", "datum", "data", "fecha", "jour"})) {
        return header_says::date;
    }
    if (has_word(words, {"car", "vehicle", "auto", "fahrzeug", "véhicule", "veicolo", "vehículo", "veículo",
                         "carro", "coche"}) ||
        has_pair(words, "car", "name")) {
        return header_says::car;
    }
    // "Total km" is a reading, so the pairs are looked for here, before the word "total" alone can
    // make the column a sum of money.
    if (has_word(words, {"odometer", "odo", "mileage", "milage", "kilometerstand", "tachostand", "compteur",
                         "kilométrage", "contachilometri", "chilometraggio", "odómetro", "kilometraje", "odômetro",
                         "hodômetro", "quilometragem", "reading", "stand"}) ||
        has_pair(words, "total", "km") || has_pair(words, "total", "miles") || has_pair(words, "total", "mi")) {
        return header_says::odometer;
    }
    if (has_word(words, {"trip", "distance", "strecke", "teil", "distanza", "distancia", "distância", "driven",
                         "last"})) {
        return header_says::trip;
    }
    // Tested before the plain price words, so "Total price" is settled as the total and its values
    // need no comparing.
    if (has_word(words, {"total", "cost", "costs", "sale", "paid", "kosten", "betrag", "gesamt", "gesamtbetrag",
                         "gesamtpreis", "endbetrag", "coût", "cout", "montant", "costo", "importo", "spesa", "totale",
                         "importe", "custo", "valor", "spent", "euro", "euros", "eur", "€", "£", "$", "usd", "gbp",
                         "chf", "dollars"})) {
        return header_says::total;
    }
    if (has_word(words, {"price", "preis", "prix", "prezzo", "precio", "preço"})) {
        return header_says::price;
    }
    if (has_word(words, {"litres", "liters", "liter", "litre", "l", "ltr", "lts", "gallons", "gallon", "gal", "volume",
                         "fuel", "quantity", "qty", "menge", "spritmenge", "litri", "litros", "kg", "fill", "amount"})) {
        return header_says::fuel;
    }
    // Reached when a unit is all the header tells, as in "km" or "Miles"; sheet_layout_of then
    // looks at the numbers to choose between reading and trip.
    if (names_miles(words) || names_km(words)) {
        return header_says::distance;
    }
    return header_says::nothing;
}

// The fuel unit a header names, where it names one.
std::optional<volume_unit> volume_named(std::string_view header)
{
    const std::vector<std::string> words = words_of(header);
    if (has_word(words, {"kg"})) {
        return volume_unit::kilograms;
    }
    if (has_word(words, {"gal", "gallon", "gallons", "ppg"})) {
        // Plain gallons are taken as US ones: "Gal" gives US gallons, "Gal (UK)" gives UK ones.
        return has_word(words, {"uk", "imp", "imperial"}) ? volume_unit::uk_gallons : volume_unit::us_gallons;
    }
    // "ppl" is here, as "ppg" is above, because the header of a unit price is also asked for the
    // fuel unit.
    if (has_word(words, {"l", "litres", "liters", "liter", "litre", "ltr", "lts", "litri", "litros", "ppl"})) {
        return volume_unit::litres;
    }
    return std::nullopt;
}

std::optional<distance_unit> distance_named(std::string_view header)
{
    const std::vector<std::string> words = words_of(header);
    if (names_miles(words)) {
        return distance_unit::miles;
    }
    if (names_km(words)) {
        return distance_unit::km;
    }
    return std::nullopt;
}

// The numbers of a column over the rows, in order; none where a cell is
// not one.
std::vector<std::optional<double>> numbers_of(const std::vector<std::vector<std::string>>& rows, int column,
                                             char decimal_mark)
{
    std::vector<std::optional<double>> numbers;
    for (const std::vector<std::string>& row : rows) {
        double value = 0;
        exact_decimal exact;
        // A column of -1 or a row too short gives an empty entry. Each row adds exactly one entry,
        // so the results of two calls over the same rows can be paired by index, which grows_with
        // relies on.
        const bool read = column >= 0 && static_cast<std::size_t>(column) < row.size() &&
                          read_export_number(row[static_cast<std::size_t>(column)], decimal_mark, value, exact);
        numbers.push_back(read ? std::optional<double>(value) : std::nullopt);
    }
    return numbers;
}

// Whether a column's numbers are readings: they keep one direction from
// row to row (newest first too) within each car's rows, and each step is
// small beside the numbers, where a trip's go up and down and are as large
// as their steps.
bool rises_throughout(const std::vector<std::vector<std::optional<double>>>& numbers_of_cars)
{
    std::size_t up = 0;
    std::size_t down = 0;
    std::vector<double> steps;
    std::vector<double> values;
    for (const std::vector<std::optional<double>>& numbers : numbers_of_cars) {
        // Starts afresh for each car, so the jump from one car's reading to another's is not
        // counted as a step.
        std::optional<double> last;
        for (const std::optional<double>& number : numbers) {
            if (!number) {
                continue;
            }
            // Equal neighbours count neither up nor down but still add a step of zero below.
            if (last && *number > *last) {
                ++up;
            } else if (last && *number < *last) {
                ++down;
            }
            if (last) {
                steps.push_back(std::fabs(*number - *last));
            }
            values.push_back(std::fabs(*number));
            last = number;
        }
    }
    // With fewer than two numbers for every car there is nothing to speak against readings.
    // Returning here also keeps median from being given an empty list.
    if (steps.empty()) {
        return true;
    }
    // Takes its list by value, because nth_element reorders it. For an even count it gives the
    // upper of the two middle values.
    const auto median = [](std::vector<double> of) {
        std::nth_element(of.begin(), of.begin() + static_cast<std::ptrdiff_t>(of.size() / 2), of.end());
        return of[of.size() / 2];
    };
    // Nine steps in ten must go one way. For 50000, 50400, 50900 and 51300 all three go up, and
    // the median step of 400, times 3, is far below the median value of 50900: readings. For 400,
    // 520, 380 and 450 two go up and one down, and 20 is less than 27: trips.
    return std::max(up, down) * 10 >= (up + down) * 9 && median(steps) * 3 < median(values);
}

// A column's numbers, the rows of each car apart (in the order of their
// first row), where `car_column` names the car.
std::vector<std::vector<std::optional<double>>> numbers_by_car(const std::vector<std::vector<std::string>>& rows,
                                                               int column, int car_column, char decimal_mark)
{
    const std::vector<std::optional<double>> numbers = numbers_of(rows, column, decimal_mark);
    // Without a car column the whole sheet is treated as one car.
    if (car_column < 0) {
        return {numbers};
    }
    std::vector<std::string_view> cars;
    std::vector<std::vector<std::optional<double>>> by_car;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const std::vector<std::string>& row = rows[index];
        // The names are views into the cells of `rows`, which outlive this call. A row too short
        // to have the cell is grouped under an empty name.
        const std::string_view car =
            static_cast<std::size_t>(car_column) < row.size() ? trimmed(row[static_cast<std::size_t>(car_column)]) : "";
        const auto found = std::find(cars.begin(), cars.end(), car);
        // Taken before the push: for a car not seen yet it equals the old size, which is the index
        // of the list added just below.
        const auto place = static_cast<std::size_t>(found - cars.begin());
        if (found == cars.end()) {
            cars.push_back(car);
            by_car.emplace_back();
        }
        by_car[place].push_back(numbers[index]);
    }
    return by_car;
}

// Whether a column of money grows with the fuel bought, as a total paid
// does: over it, the money is a price that holds nearly still, where a
// price per unit holds still by itself. Told by which of the two spreads
// less (in logarithms, so whatever the currency), the money or the money
// over the fuel.
bool grows_with(const std::vector<std::optional<double>>& money, const std::vector<std::optional<double>>& fuel)
{
    std::vector<double> alone;
    std::vector<double> over_fuel;
    for (std::size_t index = 0; index < money.size() && index < fuel.size(); ++index) {
        // Both must be above zero, as the logarithm and the division need it; a free fill or an
        // unread cell drops the whole pair.
        if (money[index] && fuel[index] && *money[index] > 0 && *fuel[index] > 0) {
            alone.push_back(std::log(*money[index]));
            over_fuel.push_back(std::log(*money[index] / *fuel[index]));
        }
    }
    // Two fills or fewer say too little about spread, so the money is taken as a total. The same
    // happens where there is no fuel column, as no pair is then formed.
    if (alone.size() < 3) {
        return true;
    }
    const auto spread = [](const std::vector<double>& values) {
        double sum = 0;
        double squares = 0;
        for (const double value : values) {
            sum += value;
            squares += value * value;
        }
        const auto count = static_cast<double>(values.size());
        // The variance, as the mean of the squares less the square of the mean. Rounding can bring
        // it slightly below zero for values that are nearly equal, hence the floor.
        return std::max(0.0, squares / count - (sum / count) * (sum / count));
    };
    // Fills of 20, 40 and 50 litres for 30, 61 and 74 cost 1.50, 1.53 and 1.48 a litre: divided by
    // the fuel the money hardly spreads, so it is a total. A column holding 1.50, 1.53 and 1.48
    // itself spreads less alone, so it is a unit price.
    return spread(over_fuel) < spread(alone);
}

// Of a column's filled cells, how many there are and how many `holds` says
// yes of.
struct cell_count {
    std::size_t filled = 0;
    std::size_t holding = 0;
};

template <typename Holds>
cell_count cells_of(const std::vector<std::vector<std::string>>& rows, int column, Holds holds)
{
    cell_count count;
    for (const std::vector<std::string>& row : rows) {
        const std::string_view cell =
            static_cast<std::size_t>(column) < row.size() ? trimmed(row[static_cast<std::size_t>(column)]) : "";
        // Blank cells are left out of both counts, so a sparsely filled column is judged by what
        // it does hold.
        if (!cell.empty()) {
            ++count.filled;
            count.holding += holds(cell) ? 1U : 0U;
        }
    }
    return count;
}

// Whether nearly all of a column's cells, three at least, say in words
// how full each fill was: a column of the owner's marks its header does
// not name ("Tank", "Fill type").
bool holds_fill_words(const std::vector<std::vector<std::string>>& rows, int column)
{
    const cell_count count = cells_of(rows, column, [](std::string_view cell) { return fill_word(cell).has_value(); });
    // Nine words in ten filled cells are enough and eight are not; the minimum of three keeps a
    // stray word or two from making a column of notes into marks.
    return count.filled >= 3 && count.holding * 10 >= count.filled * 9;
}

// Whether most of a column's cells are dates.
bool holds_dates(const std::vector<std::vector<std::string>>& rows, int column)
{
    const cell_count count = cells_of(rows, column, [](std::string_view cell) {
        // The column's order is not known yet, so a date that reads in either order counts.
        return read_export_date(cell, date_order::day_first) || read_export_date(cell, date_order::month_first);
    });
    // More than half is needed: two dates among four filled cells do not make a column of dates.
    return count.filled > 0 && count.holding * 2 > count.filled;
}

// The order of the dates in a column: month first where some read only so
// and none only day first.
date_order dates_of(const std::vector<std::vector<std::string>>& rows, int column)
{
    bool only_month_first = false;
    for (const std::vector<std::string>& row : rows) {
        if (column < 0 || static_cast<std::size_t>(column) >= row.size()) {
            continue;
        }
        const std::string_view cell = trimmed(row[static_cast<std::size_t>(column)]);
        const bool day_first = read_export_date(cell, date_order::day_first).has_value();
        const bool month_first = read_export_date(cell, date_order::month_first).has_value();
        // One date such as 13/02/2024, which reads only day first, settles the column at once.
        if (day_first && !month_first) {
            return date_order::day_first;
        }
        // A date such as 02/13/2024 is only remembered, since a later row may still read only day
        // first and then decides. Dates that read both ways, such as 05/04/2024, tell nothing, and
        // a column of them is taken as day first.
        only_month_first = only_month_first || (month_first && !day_first);
    }
    return only_month_first ? date_order::month_first : date_order::day_first;
}

// The column a choice names: by its header, in any capitals, or by its
// number from 1.
int column_named(const std::vector<std::string>& header, std::string_view name)
{
    name = trimmed(name);
    // Headers are tried before numbers, so a column headed "3" is found by that name even if it is
    // not the third.
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (same_name(trimmed(header[column]), name)) {
            return static_cast<int>(column);
        }
    }
    char* end = nullptr;
    // strtol needs a terminated string, which a view does not promise.
    const std::string text(name);
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number, so "2nd" is refused while "2" gives index 1. The upper
    // limit also keeps the cast to int in range. The column may lie beyond the header, so later
    // code checks its index against the header's size.
    return !text.empty() && end != nullptr && *end == '\0' && number >= 1 && number <= 1000
               ? static_cast<int>(number - 1)
               : -1;
}

}  // namespace

std::optional<column_choice> column_choice_named(std::string_view text)
{
    // Only the first equals sign divides the text, so a header may hold one itself. "litres=Menge"
    // chooses the column "Menge" as the fuel, in litres.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view role = trimmed(text.substr(0, equals));
    column_choice choice;
    choice.column = std::string(trimmed(text.substr(equals + 1)));
    struct named_role {
        std::string_view name;
        sheet_role role;
        std::optional<distance_unit> distance;
        std::optional<volume_unit> volume;
    };
    // The names for distance and fuel carry their unit with them, so such a choice also settles
    // the unit, and the headers are no longer asked for it. The array's size must follow the
    // number of entries.
    static constexpr std::array<named_role, 15> roles{{
        {"date", sheet_role::date, std::nullopt, std::nullopt},
        {"car", sheet_role::car, std::nullopt, std::nullopt},
        {"odometer-km", sheet_role::odometer, distance_unit::km, std::nullopt},
        {"odometer-mi", sheet_role::odometer, distance_unit::miles, std::nullopt},
        {"trip-km", sheet_role::trip, distance_unit::km, std::nullopt},
        {"trip-mi", sheet_role::trip, distance_unit::miles, std::nullopt},
        {"litres", sheet_role::fuel, std::nullopt, volume_unit::litres},
        {"us-gallons", sheet_role::fuel, std::nullopt, volume_unit::us_gallons},
        {"uk-gallons", sheet_role::fuel, std::nullopt, volume_unit::uk_gallons},
        {"kg", sheet_role::fuel, std::nullopt, volume_unit::kilograms},
        {"total-cost", sheet_role::total_cost, std::nullopt, std::nullopt},
        {"unit-price", sheet_role::unit_price, std::nullopt, std::nullopt},
        {"full", sheet_role::full, std::nullopt, std::nullopt},
        {"partial", sheet_role::partial, std::nullopt, std::nullopt},
        {"missed", sheet_role::missed, std::nullopt, std::nullopt},
    }};
    for (const named_role& each : roles) {
        if (same_name(role, each.name)) {
            choice.role = each.role;
            choice.distance = each.distance;
            choice.volume = each.volume;
            return choice;
        }
    }
    return std::nullopt;
}

bool is_sheet_header(const std::vector<std::string_view>& header)
{
    // All three kinds must be found in the one row, in any order: "Date", "Km" and "Litres" pass,
    // while a row with no fuel word does not.
    bool date = false;
    bool fuel = false;
    bool distance = false;
    for (const std::string_view name : header) {
        const header_says says = what_header_says(name);
        // A column of dates is often left unnamed.
        date = date || says == header_says::date || trimmed(name).empty();
        fuel = fuel || says == header_says::fuel;
        distance = distance || says == header_says::odometer || says == header_says::trip ||
                   says == header_says::distance;
    }
    return date && fuel && distance;
}

sheet_layout sheet_layout_of(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                             char decimal_mark, const std::vector<column_choice>& choices)
{
    sheet_layout layout;
    layout.columns.fill(-1);
    const auto set = [&](sheet_role role, int column) {
        layout.columns[static_cast<std::size_t>(role)] = column;
        // Keeps the name beside the index, so the two must be changed together through this
        // helper. A column beyond the header is called by its number from 1: index 11 becomes
        // "column 12".
        layout.headers[static_cast<std::size_t>(role)] =
            column >= 0 && static_cast<std::size_t>(column) < header.size() ? header[static_cast<std::size_t>(column)]
                                                                            : "column " + std::to_string(column + 1);
    };
    const auto taken = [&](int column) {
        // The list holds -1 for each unset role, so this is asked only about columns from 0 up.
        return std::find(layout.columns.begin(), layout.columns.end(), column) != layout.columns.end();
    };
    // The header's words first: a column takes the first role it names.
    std::vector<int> prices;
    // Columns whose header leaves a doubt are put aside here until all headers are read, because
    // the choice depends on which roles the clearer headers have filled.
    std::vector<int> distances;
    std::vector<int> unnamed_marks;
    for (std::size_t index = 0; index < header.size(); ++index) {
        const auto column = static_cast<int>(index);
        const auto first_of = [&](sheet_role role) {
            // The leftmost column keeps a role; a later one with the same meaning is not used for
            // it.
            if (layout.column(role) < 0) {
                set(role, column);
            }
        };
        switch (what_header_says(header[index])) {
        case header_says::nothing:
            // An unnamed column is tried as the date only while no column to its left has that
            // role. Once set, a later column headed "Date" does not replace it.
            if (trimmed(header[index]).empty() && layout.column(sheet_role::date) < 0 && holds_dates(rows, column)) {
                set(sheet_role::date, column);
            } else if (holds_fill_words(rows, column)) {
                unnamed_marks.push_back(column);
            }
            break;
        case header_says::date:
            first_of(sheet_role::date);
            break;
        case header_says::car:
            first_of(sheet_role::car);
            break;
        case header_says::odometer:
            first_of(sheet_role::odometer);
            break;
        case header_says::trip:
            first_of(sheet_role::trip);
            break;
        case header_says::distance:
            distances.push_back(column);
            break;
        case header_says::fuel:
            first_of(sheet_role::fuel);
            break;
        case header_says::total:
            first_of(sheet_role::total_cost);
            break;
        case header_says::unit_price:
            first_of(sheet_role::unit_price);
            break;
        case header_says::price:
            prices.push_back(column);
            break;
        case header_says::full:
            first_of(sheet_role::full);
            break;
        case header_says::partial:
            first_of(sheet_role::partial);
            break;
        case header_says::missed:
            first_of(sheet_role::missed);
            break;
        }
    }
    // Prices headed "Pence per litre" or "ct/l" are in hundredths of the currency, so 145.9 there
    // means 1.459.
    if (const int price = layout.column(sheet_role::unit_price); price >= 0 && static_cast<std::size_t>(price) < header.size()) {
        const std::vector<std::string> words = words_of(header[static_cast<std::size_t>(price)]);
        layout.price_in_hundredths = has_word(words, {"ppl", "pence", "cents", "cent", "ct", "p"});
    }
    // Marks found by their cells are used only if no header names full or partial, and then just
    // the leftmost such column.
    if (!unnamed_marks.empty() && layout.column(sheet_role::full) < 0 && layout.column(sheet_role::partial) < 0) {
        set(sheet_role::full, unnamed_marks.front());
    }
    // Readings rise in the order of the dates, whatever the order of the
    // rows.
    std::vector<std::vector<std::string>> dated_rows = rows;
    // Works on a copy, so the rows of the caller keep their order. Without a date column the
    // sheet's own order has to serve.
    if (layout.column(sheet_role::date) >= 0) {
        const int date_column = layout.column(sheet_role::date);
        const date_order order = dates_of(rows, date_column);
        const auto day_of = [&](const std::vector<std::string>& row) {
            const std::optional<calendar_date> day =
                static_cast<std::size_t>(date_column) < row.size()
                    ? read_export_date(trimmed(row[static_cast<std::size_t>(date_column)]), order)
                    : std::nullopt;
            // Rows without a readable date share the key 0, which gives the sort a consistent
            // order for them.
            return day ? day->key() : 0;
        };
        // Stable, so that several fills of one day stay in the order the sheet lists them.
        std::stable_sort(dated_rows.begin(), dated_rows.end(),
                         [&](const auto& one, const auto& other) { return day_of(one) < day_of(other); });
    }
    // A column named only by its unit ("miles", "km") is the trip unless
    // no other holds the reading; one named as a reading whose values go up
    // and down is a trip.
    for (const int column : distances) {
        // The roles fill up as the loop goes: with two columns headed "km", the first holding
        // 50000, 50400 and 50900 and the second 400, 520 and 380, the first becomes the reading
        // and the second the trip. A further column finds no role free and is left out.
        if (layout.column(sheet_role::odometer) < 0 &&
            rises_throughout(numbers_by_car(dated_rows, column, layout.column(sheet_role::car), decimal_mark))) {
            set(sheet_role::odometer, column);
        } else if (layout.column(sheet_role::trip) < 0) {
            set(sheet_role::trip, column);
        }
    }
    // Values overrule the header here: a column headed "Mileage" that holds 400, 520, 380 and 450
    // is a trip.
    if (layout.column(sheet_role::odometer) >= 0 &&
        !rises_throughout(numbers_by_car(dated_rows, layout.column(sheet_role::odometer),
                                         layout.column(sheet_role::car), decimal_mark))) {
        // A column already known as the trip keeps that role. The odometer is cleared in both
        // cases, and the trip has to be copied from it first.
        if (layout.column(sheet_role::trip) < 0) {
            set(sheet_role::trip, layout.column(sheet_role::odometer));
        }
        set(sheet_role::odometer, -1);
    }
    // A column named only "price" is the total where it grows with the fuel
    // bought, the price per unit where it does not.
    const std::vector<std::optional<double>> fuel = numbers_of(rows, layout.column(sheet_role::fuel), decimal_mark);
    for (const int column : prices) {
        // A role already filled decides without looking at values: beside a known unit price this
        // is the total, beside a known total it is the unit price. So of two columns headed
        // "Price", the first is told by its values and the second takes the role left over.
        const bool total = layout.column(sheet_role::unit_price) >= 0 ||
                           (layout.column(sheet_role::total_cost) < 0 &&
                            grows_with(numbers_of(rows, column, decimal_mark), fuel));
        const sheet_role role = total ? sheet_role::total_cost : sheet_role::unit_price;
        if (layout.column(role) < 0) {
            set(role, column);
        }
    }
    // What the command line chose holds over all of it.
    for (const column_choice& choice : choices) {
        // Choices are applied in turn, so a later one for the same role replaces an earlier one.
        const int column = choice.column.empty() ? -1 : column_named(header, choice.column);
        // Takes the column away from the role it had, so that one column does not serve two roles:
        // choosing the "Price" column as unit price also stops it from being the total.
        if (column >= 0 && taken(column)) {
            for (int& each : layout.columns) {
                each = each == column ? -1 : each;
            }
        }
        set(choice.role, column);
        // Marking the unit as named keeps the header's words from changing it below.
        if (choice.distance) {
            layout.units.distance = *choice.distance;
            layout.distance_named = true;
        }
        if (choice.volume) {
            layout.units.volume = *choice.volume;
            layout.fuel_named = true;
        }
    }
    // At most one of the two distance roles is left after this, and the unit is then looked up in
    // the header of that one.
    if (layout.column(sheet_role::odometer) >= 0) {
        set(sheet_role::trip, -1);  // the reading wins
    }
    // The units the headers name, else as the others suggest: gallons go
    // with miles, litres with kilometres.
    const int distance_column = layout.column(sheet_role::odometer) >= 0 ? layout.column(sheet_role::odometer)
                                                                         : layout.column(sheet_role::trip);
    // The column may have been chosen by a number past the end of the header, which then has no
    // words to read.
    if (!layout.distance_named && distance_column >= 0 && static_cast<std::size_t>(distance_column) < header.size()) {
        if (const std::optional<distance_unit> named = distance_named(header[static_cast<std::size_t>(distance_column)])) {
            layout.units.distance = *named;
            layout.distance_named = true;
        }
    }
    if (!layout.fuel_named) {
        // The fuel's own header is asked first, then that of the unit price: "Fuel" beside "Price
        // per gallon" gives US gallons.
        for (const sheet_role role : {sheet_role::fuel, sheet_role::unit_price}) {
            const int column = layout.column(role);
            if (column >= 0 && static_cast<std::size_t>(column) < header.size()) {
                if (const std::optional<volume_unit> named = volume_named(header[static_cast<std::size_t>(column)])) {
                    layout.units.volume = *named;
                    layout.fuel_named = true;
                    break;
                }
            }
        }
    }
    // Must come before the volume's turn, which goes by the distance set here. "Odometer" beside
    // "Gallons" gives miles; litres or kilograms give kilometres.
    if (!layout.distance_named) {
        const bool gallons = layout.units.volume == volume_unit::us_gallons || layout.units.volume == volume_unit::uk_gallons;
        layout.units.distance = gallons ? distance_unit::miles : distance_unit::km;
    }
    // "Miles" beside a plain "Fuel" gives US gallons, and kilometres give litres. This is a guess,
    // which fuel_named being false lets a caller see.
    if (!layout.fuel_named) {
        layout.units.volume = layout.units.distance == distance_unit::miles ? volume_unit::us_gallons : volume_unit::litres;
    }
    // Worked out from the final date column, as a choice may have moved it since the rows were
    // sorted. With no date column it is day first.
    layout.dates = dates_of(rows, layout.column(sheet_role::date));
    // Only the first gap is reported, in the order date, fuel, distance. The odometer stands for
    // either kind of distance, as a trip would do as well; the car, the money and the marks may be
    // absent.
    if (layout.column(sheet_role::date) < 0) {
        layout.missing = sheet_role::date;
    } else if (layout.column(sheet_role::fuel) < 0) {
        layout.missing = sheet_role::fuel;
    } else if (layout.column(sheet_role::odometer) < 0 && layout.column(sheet_role::trip) < 0) {
        layout.missing = sheet_role::odometer;
    }
    return layout;
}

std::optional<bool> fill_word(std::string_view cell)
{
    // The whole cell has to be the word: "Voll" is a full fill and "Top-up" a partial one, while
    // "full tank" is neither and gives nullopt. holds_fill_words counts on that to tell marks from
    // free text.
    cell = trimmed(cell);
    for (const std::string_view full : {"full", "voll", "plein", "pieno", "lleno", "cheio", "completo"}) {
        if (same_name(cell, full)) {
            return true;
        }
    }
    for (const std::string_view partial : {"partial", "part", "teil", "teilweise", "partiel", "parziale", "parcial",
                                           "top-up", "topup", "top up"}) {
        if (same_name(cell, partial)) {
            return false;
        }
    }
    return std::nullopt;
}

std::string_view role_words(sheet_role role)
{
    switch (role) {
    case sheet_role::date:
        return "the date";
    case sheet_role::car:
        return "the car";
    case sheet_role::odometer:
        return "the odometer";
    case sheet_role::trip:
        return "the distance since the last purchase";
    case sheet_role::fuel:
        return "the fuel";
    case sheet_role::total_cost:
        return "the total cost";
    case sheet_role::unit_price:
        return "the price per unit";
    case sheet_role::full:
        return "full";
    case sheet_role::partial:
        return "partial";
    case sheet_role::missed:
        return "after a missed fill";
    }
    // Reached only for a value that none of the cases names.
    return {};
}
