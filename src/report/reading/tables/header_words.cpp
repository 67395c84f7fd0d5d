/*
 * Reads a column's header as a list of words and tells from them the unit, the money and the roles
 * the column may have. words_of does the splitting, and the small tests over its list are shared
 * by names_figure and words_of_header. words_of_header first notes units and money, then goes
 * through a chain of tests in which the first match settles the roles and returns. The order of
 * that chain therefore carries meaning: narrow readings such as a price per litre come before the
 * broad ones whose words they contain. A header may propose more than one role, which its words
 * alone cannot tell apart.
 */
#include "reading/tables/header_words.hpp"

#include <algorithm>
#include <initializer_list>

namespace {

using word_list = std::initializer_list<std::string_view>;

// A header as words: small letters, split at anything but letters and
// digits, so "Odo (km)", "total_km" and "Km-Stand" read alike; a slash, a
// dollar, a euro and a pound sign are words of their own.
std::vector<std::string> words_of(std::string_view header)
{
    std::vector<std::string> words;
    std::string word;
    // Pushes nothing for an empty word, so runs of separators such as ") (" leave no empty
    // entries.
    const auto end_word = [&] {
        if (!word.empty()) {
            words.push_back(word);
        }
        word.clear();
    };
    for (std::size_t index = 0; index < header.size(); ++index) {
        const auto byte = static_cast<unsigned char>(header[index]);
        const std::string_view rest = header.substr(index);
        // Tested before the branch for bytes from 0x80 up, which would otherwise glue the sign to
        // its neighbours: "€/l" must give "€", "/" and "l".
        if (rest.substr(0, 3) == "\xE2\x82\xAC" || rest.substr(0, 2) == "\xC2\xA3") {
            end_word();
            const std::size_t length = rest[0] == '\xE2' ? 3 : 2;
            words.emplace_back(rest.substr(0, length));
            // The loop's own increment steps over the sign's last byte.
            index += length - 1;
        } else if (byte == '/' || byte == '$') {
            end_word();
            words.emplace_back(1, static_cast<char>(byte));
        } else if (byte >= 'A' && byte <= 'Z') {
            word += static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80) {
            // Bytes from 0x80 up are parts of UTF-8 letters and pass unchanged, so "Année" reads
            // as "année". Digits join letters as well: "L/100km" gives "l", "/" and "100km".
            word += static_cast<char>(byte);
        } else {
            end_word();
        }
    }
    end_word();
    return words;
}

// Compares whole words, so "l" matches a lone "L" and not the l in "total".
bool has_word(const std::vector<std::string>& words, word_list any)
{
    return std::any_of(words.begin(), words.end(),
                       [&any](const std::string& word) { return std::find(any.begin(), any.end(), word) != any.end(); });
}

// Two words in a row: "price per", "total km".
bool has_pair(const std::vector<std::string>& words, std::string_view first, std::string_view second)
{
    for (std::size_t index = 0; index + 1 < words.size(); ++index) {
        if (words[index] == first && words[index + 1] == second) {
            return true;
        }
    }
    return false;
}

// Matches beginnings, for words with many endings: "kilom" covers "kilometerstand" and
// "kilometraje".
bool starts_word(const std::vector<std::string>& words, word_list starts)
{
    return std::any_of(words.begin(), words.end(), [&starts](const std::string& word) {
        return std::any_of(starts.begin(), starts.end(),
                           [&word](std::string_view start) { return word.compare(0, start.size(), start) == 0; });
    });
}

// A word_list only points at its words; as a named constant at namespace scope it keeps them alive
// for the whole program. The words must be in small letters, as words_of gives them.
const word_list miles_words{"mi", "mile", "miles", "mileage", "milage", "millas", "millaje", "meilen", "miglia"};
const word_list km_words{"km", "kms", "kilometres", "kilometers", "kilometer", "kilometre", "kilómetros"};
const word_list gallon_words{"gal", "gals", "gallon", "gallons", "ppg", "galones", "gallonen", "galão", "galões"};
const word_list litre_words{"l", "litres", "liters", "liter", "litre", "ltr", "lts", "litri", "litro", "litros", "ppl"};
// The signs here match only if the compiler stores them as UTF-8, the bytes that words_of looks
// for.
const word_list money_words{"price", "preis", "prix", "prezzo", "precio", "preço", "cost", "costs", "kosten",
                                "coût", "cout", "costo", "coste", "custo", "euro", "euros", "eur", "€", "£", "$",
                                "usd", "gbp", "chf", "dollars", "pence", "p", "ct", "cents", "cent"};
const word_list price_words{"price", "preis", "prix", "prezzo", "precio", "preço"};
const word_list per_words{"per", "pro", "par", "por", "/"};

bool names_miles(const std::vector<std::string>& words)
{
    return has_word(words, miles_words);
}

bool names_km(const std::vector<std::string>& words)
{
    return has_word(words, km_words) || starts_word(words, {"kilom", "chilom", "quilom"});
}

bool names_fuel_unit(const std::vector<std::string>& words)
{
    return has_word(words, gallon_words) || has_word(words, litre_words) || has_word(words, {"kg"});
}

// The owner's own figure: "MPG", "L/100km", "km/l", "Consumption".
bool names_figure(const std::vector<std::string>& words, figure_form& form)
{
    // A bare "100" is not enough; it needs a word for "per" or a fuel unit beside it. "L/100km"
    // passes by its "/", while "l100km" run together has neither and is accepted by name.
    const bool per_hundred = has_word(words, {"100", "100km", "100mi", "l100km", "l100", "lper100km"});
    if ((per_hundred && (has_word(words, per_words) || names_fuel_unit(words))) ||
        has_word(words, {"l100km", "lper100km"})) {
        form = figure_form::fuel_per_distance;
        return true;
    }
    if (has_word(words, {"mpg", "mpgs", "mpl", "kmpl", "kml", "kpl"})) {
        form = figure_form::distance_per_fuel;
        return true;
    }
    // A distance per unit of fuel: "km/l", "miles per gallon".
    for (std::size_t index = 0; index + 2 < words.size(); ++index) {
        // Each word is put in a list of its own so that the tests for whole headers can judge it
        // alone. The three must follow one another: "km/l" gives "km", "/" and "l".
        const std::vector<std::string> first{words[index]};
        const std::vector<std::string> last{words[index + 2]};
        if ((names_miles(first) || names_km(first)) && has_word({words[index + 1]}, per_words) &&
            names_fuel_unit(last)) {
            form = figure_form::distance_per_fuel;
            return true;
        }
    }
    // These words do not say which way the figure runs, so they come last: "Consumption (L/100km)"
    // has already been given its form above.
    if (has_word(words, {"economy", "consumption", "verbrauch", "consommation", "consumo", "eff", "efficiency",
                         "rendimiento", "durchschnitt"})) {
        form = figure_form::unknown;
        return true;
    }
    return false;
}

}  // namespace

bool header_words::proposes_role(role what) const
{
    return std::find(proposes.begin(), proposes.end(), what) != proposes.end();
}

// Takes "Odo (km)" to the words "odo" and "km", notes kilometres, and proposes odometer, then
// trip. Unit and money are set before the chain of roles and stay set whichever test returns.
header_words words_of_header(std::string_view header)
{
    const std::vector<std::string> words = words_of(header);
    header_words says;
    if (words.empty()) {
        return says;
    }
    if (names_miles(words)) {
        says.distance = distance_unit::miles;
    } else if (names_km(words)) {
        says.distance = distance_unit::km;
    }
    // Gallons are taken as US ones unless the header says otherwise: "Gallons (UK)" gives
    // uk_gallons.
    if (has_word(words, {"kg"})) {
        says.volume = volume_unit::kilograms;
    } else if (has_word(words, gallon_words)) {
        says.volume = has_word(words, {"uk", "imp", "imperial"}) ? volume_unit::uk_gallons : volume_unit::us_gallons;
    } else if (has_word(words, litre_words)) {
        says.volume = volume_unit::litres;
    }
    // Says that the amounts are in hundredths of the currency. "Pence per litre" gives hundredths,
    // pounds, litres and the role unit_price; "ct/l" gives hundredths with no money sign, as cents
    // do not tell the currency.
    says.hundredths = has_word(words, {"ppl", "pence", "cents", "cent", "ct", "p"});
    says.money = has_word(words, {"€", "eur", "euro", "euros"})          ? money_sign::euro
                 : has_word(words, {"£", "gbp", "pence", "ppl"})          ? money_sign::pound
                 : has_word(words, {"$", "usd", "dollars", "dollar"}) ? money_sign::dollar
                                                                          : money_sign::none;
    auto& proposes = says.proposes;
    // Comes before the test for full fills, so "Missed fillup" is not taken for one by its second
    // word.
    if (has_word(words, {"missed", "verpasst", "vergessen", "manqué", "mancato", "perdido", "olvidado"})) {
        proposes = {role::missed};
        return says;
    }
    if (has_word(words, {"partial", "parcial", "parziale", "partiel", "teilweise", "teilbetankung", "teilgetankt"})) {
        proposes = {role::partial};
        return says;
    }
    const bool names_money = has_word(words, money_words);
    // German runs its words together: "Volltank", "Vollbetankung".
    if (has_word(words, {"full", "filled", "fillup", "fulltank", "voll", "vollgetankt", "volltank", "vollbetankung",
                         "plein", "pieno", "lleno", "cheio", "completo"})) {
        proposes = {role::full};
        if (names_money) {
            proposes.push_back(role::total_cost);  // "Full tank cost": the values tell
        }
        return says;
    }
    // The owner's own figure proposes no role. It has to leave the chain here, or "Fuel economy"
    // would reach the fuel test and be proposed as a quantity.
    if (names_figure(words, says.form)) {
        says.figure = true;
        return says;
    }
    // Money per unit of fuel: "Cost per litre", "Euro/Liter", "$/gal",
    // "ct/l".
    if ((names_money && names_fuel_unit(words) && has_word(words, per_words)) ||
        has_word(words, {"ppl", "ppg", "unitprice", "literpreis", "litrepreis", "volumeprice", "literprice"}) ||
        has_pair(words, "price", "per") || has_pair(words, "unit", "price") || has_pair(words, "preis", "pro")) {
        // Settled ahead of the broader money tests: "Cost per litre" would otherwise become a
        // total cost by its first word.
        proposes = {role::unit_price};
        return says;
    }
    // A date split over columns: "Day", "Month", "Year", each alone.
    if (words.size() == 1) {
        if (has_word(words, {"day", "tag", "jour", "giorno", "día", "dia"})) {
            // "Day" may head the day of a split date or a whole date, so both are proposed. With
            // further words, as in "Day of week", it falls to the other columns below.
            proposes = {role::day, role::date};
            return says;
        }
        if (has_word(words, {"month", "monat", "mois", "mese", "mes"})) {
            proposes = {role::month};
            return says;
        }
        if (has_word(words, {"year", "jahr", "année", "annee", "anno", "año", "ano"})) {
            proposes = {role::year};
            return says;
        }
    }
    if (has_word(words, {"date", "datum", "data", "fecha", "jour", "timestamp", "datetime", "zeitstempel",
                         "zeitpunkt", "when", "wann", "cuando"}) ||
        has_pair(words, "time", "stamp")) {
        proposes = {role::date};
        return says;
    }
    // Stands after the date test and before the fuel test: "Date and time" is already a date,
    // "Time" alone is not one, and "Fuel type" is kept from being read as a quantity.
    if (has_word(words, {"day", "week", "month", "brand", "station", "type", "octane", "aki", "latitude",
                         "longitude", "notes", "note", "zip", "town", "state", "company", "product", "pump",
                         "location", "city", "comment", "comments", "remarks", "bemerkung", "notiz", "tankstelle",
                         "marke", "ort", "sorte", "kraftstoff", "payment", "tags", "tires", "driving", "roads",
                         "currency", "währung", "model", "id", "time", "hora", "uhrzeit", "heure", "ora"})) {
        says.other = true;
        return says;
    }
    // "Cost/km" leaves here although "cost" is a word for a total, while "Price/unit" goes on to
    // the price test.
    if (has_word(words, {"/"}) && !has_word(words, price_words)) {
        says.other = true;  // the owner's own sums: "l / day"
        return says;
    }
    if (has_word(words, {"car", "vehicle", "auto", "fahrzeug", "véhicule", "veicolo", "vehículo", "veículo", "carro",
                         "coche", "kfz", "wagen", "bike", "motorcycle", "truck"})) {
        proposes = {role::car};
        return says;
    }
    // The pairs with "total" keep "Total km" from the cost test below, which takes any header with
    // "total" in it. "Trip odometer" also stops here, with trip still proposed in second place.
    if (has_word(words, {"odometer", "odo", "odom", "odmtr", "odometr", "mileage", "milage", "kilometerstand",
                         "tachostand", "tacho", "kmstand", "compteur", "kilométrage", "kilometrage", "contachilometri",
                         "chilometraggio", "odómetro", "odometro", "kilometraje", "millaje", "odômetro", "hodômetro",
                         "quilometragem", "reading", "stand", "laufleistung", "zählerstand"}) ||
        has_pair(words, "total", "km") || has_pair(words, "total", "miles") || has_pair(words, "total", "mi")) {
        proposes = {role::odometer, role::trip};
        return says;
    }
    if (has_word(words, {"trip", "distance", "strecke", "teil", "teilstrecke", "distanza", "distancia", "distância",
                         "driven", "last", "gefahren", "recorrido", "percorsi", "trajet", "since"})) {
        proposes = {role::trip, role::odometer};
        return says;
    }
    if (has_word(words, {"total", "cost", "costs", "sale", "paid", "kosten", "betrag", "gesamt", "gesamtbetrag",
                         "gesamtpreis", "endbetrag", "summe", "bezahlt", "coût", "cout", "montant", "payé", "costo",
                         "coste", "importo", "spesa", "totale", "pagato", "importe", "pagado", "custo", "valor",
                         "spent", "euro", "euros", "eur", "€", "£", "$", "usd", "gbp", "chf", "dollars"})) {
        proposes = {role::total_cost};
        return says;
    }
    // A bare "Price" can be per unit or for the whole fill, so both are proposed; "Total price"
    // was settled above. Standing before the fuel test, this also keeps "Fuel price" from being
    // read as a quantity.
    if (has_word(words, price_words)) {
        proposes = {role::unit_price, role::total_cost};
        return says;
    }
    // "Amount" alone does not say whether fuel or money is meant.
    if (has_word(words, {"amount", "betrag"})) {
        proposes = {role::fuel, role::total_cost};
        return says;
    }
    if (has_word(words, {"litres", "liters", "liter", "litre", "l", "ltr", "lts", "gallons", "gallon", "gal", "gals",
                         "volume", "fuel", "quantity", "qty", "menge", "spritmenge", "litri", "litros", "kg", "fill",
                         "galones", "gallonen", "cantidad", "quantité", "quantita", "quantità", "quantidade",
                         "getankt", "bought", "pumped", "purchased", "tanked", "added"})) {
        proposes = {role::fuel};
        return says;
    }
    if (says.distance) {
        proposes = {role::trip, role::odometer};  // a column named only by its unit: "miles", "km"
    }
    // A header that no test knows returns with no roles and `other` unset, which tells it apart
    // from a column known to be something else.
    return says;
}
