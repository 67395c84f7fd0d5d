/*
 * Settles which distance and volume units a sheet is in, taking the strongest evidence first and
 * letting weaker evidence fill just what is still open. Units already chosen come first, then an
 * owner's own figure that fuel and distance reproduce, the headers' words, units that go together,
 * the units given for the whole sheet, the money sign, and last a plausibility test. On the way
 * the fuel role may move to the candidate column that proves the figure, and what was proved is
 * added to proofs. The result goes into layout.units; a returned text that is not empty is the
 * reason no row is read.
 */
#include "reading/tables/sheet_units.hpp"

#include "reading/tables/column_choices.hpp"
#include "reading/tables/name_matching.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The mile and both gallons are exact by definition. Multiplying by a factor goes to km or litres,
// dividing goes back to miles or gallons.
constexpr double km_per_mile = 1.609344;
constexpr double litres_per_us_gallon = 3.785411784;
constexpr double litres_per_uk_gallon = 4.54609;

// A pair of units an owner's figure may be worked out in: the fuel and
// distance read in the sheet's own numbers, times these factors, give the
// figure as fuel per 100 of distance or as distance per fuel.
struct figure_pair {
    double fuel_factor;
    double distance_factor;
    // True for 100 × fuel / distance, false for distance / fuel: 40 of fuel over 500 of distance
    // gives 8 or 12.5.
    bool per_distance;
    // The units it proves, where it proves them.
    std::optional<distance_unit> distance;
    std::optional<volume_unit> volume;
};

// The factors turn the sheet's numbers into those the figure is stated in. For 40 litres over 500
// miles the UK row gives 40 / 4.54609 = 8.80 gallons and so 56.8 MPG, the US row 10.57 gallons and
// 47.3 MPG, which is how a figure tells them apart. In the second row both units are empty,
// because the same division serves km per litre and miles per gallon. On a tie the earlier row
// wins.
constexpr std::array<figure_pair, 6> figure_pairs{{
    {1, 1, true, distance_unit::km, volume_unit::litres},  // L/100 km
    {1, 1, false, std::nullopt, std::nullopt},             // km/l, or MPG of miles and gallons
    {1 / litres_per_uk_gallon, 1, false, distance_unit::miles, volume_unit::litres},  // UK MPG of litres
    {1 / litres_per_us_gallon, 1, false, distance_unit::miles, volume_unit::litres},  // US MPG of litres
    {1, km_per_mile, true, distance_unit::miles, volume_unit::litres},                // L/100 km of miles
    {litres_per_us_gallon, km_per_mile, true, distance_unit::miles, volume_unit::us_gallons},
}};

struct unit_system {
    // The word that follows --units in the refusal's advice.
    std::string_view option;
    distance_unit distance;
    volume_unit volume;
};
// Litres appear with both km and miles, so litres alone never settle the distance. The order here
// is the order in which a refusal lists the options.
constexpr std::array<unit_system, 3> systems{{
    {"metric", distance_unit::km, volume_unit::litres},
    {"us", distance_unit::miles, volume_unit::us_gallons},
    {"uk", distance_unit::miles, volume_unit::litres},
}};

// Fuel times this factor gives litres. Kilograms share the 1.0 of litres, so their number passes
// unchanged.
double fuel_factor(volume_unit volume)
{
    return volume == volume_unit::us_gallons ? litres_per_us_gallon
           : volume == volume_unit::uk_gallons ? litres_per_uk_gallon
                                               : 1.0;
}

std::string unit_name(distance_unit distance)
{
    return distance == distance_unit::miles ? "miles" : "km";
}

std::string unit_name(volume_unit volume)
{
    switch (volume) {
    case volume_unit::litres:
        return "litres";
    case volume_unit::us_gallons:
        return "US gallons";
    case volume_unit::uk_gallons:
        return "UK gallons";
    case volume_unit::kilograms:
        return "kg";
    }
    // A value none of the cases names gives an empty name.
    return {};
}

// Takes a unit where none is known yet, and how it is known.
template <typename unit>
void state(std::optional<unit>& taken, const std::optional<unit>& named, units_known& known, units_known how)
{
    // The first source to name a unit keeps it, and `known` changes only together with the unit.
    // The order of the calls in settle is therefore the ranking of the evidence, and moving a call
    // changes which source wins.
    if (!taken && named) {
        taken = named;
        known = how;
    }
}

bool has_text(std::string_view header, std::string_view part)
{
    // The sum is compared, not a difference of sizes, which would wrap round to a huge number for
    // a header shorter than `part`; such a header gives no match.
    for (std::size_t at = 0; at + part.size() <= header.size(); ++at) {
        if (same_name(header.substr(at, part.size()), part)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The layout must already hold a trip or an odometer column, since its number indexes `columns`
// and `words` directly. An empty result means both units are set.
std::string sheet_units::settle(std::optional<distance_unit> chosen_distance, std::optional<volume_unit> chosen_volume,
                                const std::optional<measure_units>& given, const std::vector<int>& fuel_candidates)
{
    const auto name = [this](int column) { return column_title(header, column); };
    std::optional<distance_unit> distance = chosen_distance;
    std::optional<volume_unit> volume = chosen_volume;
    // This stays true for a unit chosen beforehand, as nothing below replaces one. For a unit
    // still open, the source that fills it writes its own value over this.
    layout.distance_known = units_known::given;
    layout.fuel_known = units_known::given;
    const bool by_trip = layout.by_trip();
    const int distance_column = by_trip ? layout.column(role::trip) : layout.column(role::odometer);
    const std::vector<double> distances =
        distances_of(columns[static_cast<std::size_t>(distance_column)], by_trip, cars);
    const std::size_t fuel_index = static_cast<std::size_t>(layout.column(role::fuel));

    // An owner's own figure: fuel over distance in one pair of units.
    std::vector<int> fuels = fuel_candidates.empty() ? std::vector<int>{layout.column(role::fuel)} : fuel_candidates;
    struct found {
        int figure = -1;
        int fuel = -1;
        const figure_pair* pair = nullptr;
        rows_holding count;
    } best;
    // `words` is read by the same index as `columns`, so it needs an entry for each of them.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // A column that already has a role cannot also be the owner's figure. Of the rest, those
        // holding mostly numbers are tried if their header speaks of a figure or says nothing that
        // points elsewhere.
        const bool free = std::find(layout.columns.begin(), layout.columns.end(), static_cast<int>(column)) ==
                          layout.columns.end();
        if (!free || !columns[column].mostly_numbers() ||
            !(words[column].figure || (words[column].proposes.empty() && !words[column].other))) {
            continue;
        }
        for (const int fuel : fuels) {
            for (const figure_pair& pair : figure_pairs) {
                const rows_holding count = figure_holds(columns[column], columns[static_cast<std::size_t>(fuel)],
                                                        distances, pair.fuel_factor, pair.distance_factor,
                                                        pair.per_distance);
                // The count must prove the match by itself and also beat the best so far. Being
                // strictly greater, it leaves a tie with the earlier column, fuel candidate and
                // pair.
                if (count.proves() && count.holds > best.count.holds) {
                    best = {static_cast<int>(column), fuel, &pair, count};
                }
            }
        }
    }
    // With several fuel candidates the figure is what decides among them, so without one the
    // choice is left to the user. A single candidate goes on to the weaker evidence.
    if (best.pair == nullptr && fuels.size() > 1) {
        return name(fuels[0]) + " and " + name(fuels[1]) +
               " may each be the fuel, and nothing in their values tells which, so no row is read; --column "
               "litres=COLUMN (or us-gallons, uk-gallons, kg) names it, by its header or its number.";
    }
    if (best.pair != nullptr) {
        // The fuel role moves to the column that proved the figure, so the header words looked up
        // through the role further down are that column's.
        layout.set(role::fuel, best.fuel, header);
        std::optional<distance_unit> proved_distance = best.pair->distance;
        std::optional<volume_unit> proved_volume = best.pair->volume;
        const std::string figure_header = name(best.figure);
        if (!proved_distance) {
            // Distance over fuel: km per litre, or miles per gallon, as the
            // figure's header or the columns' words name them.
            const header_words& fuel_words = words[static_cast<std::size_t>(best.fuel)];
            const header_words& distance_words = words[static_cast<std::size_t>(distance_column)];
            // The figure's own header is asked before the words of the fuel and distance columns.
            // If none of them names a unit, both stay empty and the proof is reported without
            // units.
            if (has_text(figure_header, "mpg") || has_text(figure_header, "mi")) {
                proved_distance = distance_unit::miles;
                // A gallon counts as a UK one if the figure's header or the fuel column says so,
                // and as a US one otherwise.
                proved_volume = has_text(figure_header, "uk") || has_text(figure_header, "imp")
                                    ? volume_unit::uk_gallons
                                    : fuel_words.volume == volume_unit::uk_gallons ? volume_unit::uk_gallons
                                                                                   : volume_unit::us_gallons;
            } else if (has_text(figure_header, "km")) {
                proved_distance = distance_unit::km;
                proved_volume = volume_unit::litres;
            } else if (distance_words.distance || fuel_words.volume) {
                // The distance is settled first because the default volume depends on it: a header
                // naming just km gives km and litres, one naming just miles gives miles and US
                // gallons.
                proved_distance = distance_words.distance.value_or(
                    fuel_words.volume == volume_unit::litres ? distance_unit::km : distance_unit::miles);
                proved_volume = fuel_words.volume.value_or(proved_distance == distance_unit::km
                                                               ? volume_unit::litres
                                                               : volume_unit::us_gallons);
            }
        }
        const std::string distance_name =
            by_trip ? name(distance_column) : "the steps of " + name(distance_column);
        const std::string fuel_name = name(best.fuel);
        // The two escaped bytes are the multiplication sign in UTF-8. The space after them ends
        // the escape, which would otherwise take in a following hex digit.
        std::string proof = figure_header + " = " +
                            (best.pair->per_distance ? "100 \xC3\x97 " + fuel_name + " / " + distance_name
                                                     : distance_name + " / " + fuel_name) +
                            " on " +
                            (best.count.holds == best.count.tried
                                 ? std::string("every row")
                                 : std::to_string(best.count.holds) + " of " + std::to_string(best.count.tried) + " rows");
        // The proof sets units as a pair, and so only where neither was chosen beforehand. With
        // one chosen, the match is still reported, but the other unit is left to the sources
        // below.
        if (proved_distance && proved_volume && !distance && !volume) {
            const header_words& fuel_words = words[static_cast<std::size_t>(best.fuel)];
            const header_words& distance_words = words[static_cast<std::size_t>(distance_column)];
            proof += ", so " + unit_name(*proved_distance) + " and " + unit_name(*proved_volume);
            if ((distance_words.distance && *distance_words.distance != *proved_distance) ||
                (fuel_words.volume && *fuel_words.volume != *proved_volume)) {
                proof += ", whatever the headers say";
            }
            distance = proved_distance;
            volume = proved_volume;
            layout.distance_known = units_known::proved;
            layout.fuel_known = units_known::proved;
        }
        proofs.push_back(proof);
    }

    // The headers' words.
    state(distance, words[static_cast<std::size_t>(distance_column)].distance, layout.distance_known,
          units_known::stated);
    state(volume, words[static_cast<std::size_t>(layout.column(role::fuel))].volume, layout.fuel_known,
          units_known::stated);
    // A price per gallon names the volume too, but the fuel column's own words have been asked
    // first.
    if (layout.has(role::unit_price)) {
        state(volume, words[static_cast<std::size_t>(layout.column(role::unit_price))].volume, layout.fuel_known,
              units_known::stated);
    }
    // Units that always go together.
    if (distance == distance_unit::km) {
        state(volume, std::optional<volume_unit>(volume_unit::litres), layout.fuel_known, units_known::paired);
    }
    // Litres have no branch here, since they go with km and with miles alike.
    if (volume == volume_unit::us_gallons || volume == volume_unit::uk_gallons) {
        state(distance, std::optional<distance_unit>(distance_unit::miles), layout.distance_known, units_known::paired);
    } else if (volume == volume_unit::kilograms) {
        state(distance, std::optional<distance_unit>(distance_unit::km), layout.distance_known, units_known::paired);
    }
    // This fills each unit separately: a header that says miles, with metric given, yields miles
    // and litres. Once it has run, both units are known and the guesses below change nothing.
    if (given) {
        state(distance, std::optional<distance_unit>(given->distance), layout.distance_known, units_known::given);
        state(volume, std::optional<volume_unit>(given->volume), layout.fuel_known, units_known::given);
    }
    // The money and numbers of the sheet.
    money_sign money = money_sign::none;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // The first sign found in column order wins, and within one column its values are asked
        // before its header.
        money = money != money_sign::none ? money : columns[column].money;
        money = money != money_sign::none ? money : words[column].money;
    }
    if (money == money_sign::euro) {
        state(distance, std::optional<distance_unit>(distance_unit::km), layout.distance_known, units_known::suggested);
        state(volume, std::optional<volume_unit>(volume_unit::litres), layout.fuel_known, units_known::suggested);
    } else if (money == money_sign::pound) {
        state(distance, std::optional<distance_unit>(distance_unit::miles), layout.distance_known,
              units_known::suggested);
        state(volume, std::optional<volume_unit>(volume_unit::litres), layout.fuel_known, units_known::suggested);
    }
    // The units that give a figure a road vehicle can have.
    std::vector<const unit_system*> plausible;
    std::vector<const unit_system*> possible;
    for (const unit_system& system : systems) {
        if ((distance && *distance != system.distance) || (volume && *volume != system.volume)) {
            continue;
        }
        // Systems that contradict a known unit have been skipped, so `possible` holds the answers
        // still open and `plausible` those among them that pass the test.
        possible.push_back(&system);
        // The factors convert to litres and km. 10 of fuel over 300 of distance is 3.3 per 100 as
        // litres and km, 7.8 as US gallons and miles, and 2.1 as litres and miles.
        const double figure = consumption_of(columns[fuel_index], distances, fuel_factor(system.volume),
                                             system.distance == distance_unit::miles ? km_per_mile : 1.0);
        if (is_plausible_consumption(figure)) {
            plausible.push_back(&system);
        }
    }
    // Exactly one system must pass; two plausible ones would leave the choice a guess.
    if ((!distance || !volume) && plausible.size() == 1) {
        state(distance, std::optional<distance_unit>(plausible.front()->distance), layout.distance_known,
              units_known::suggested);
        state(volume, std::optional<volume_unit>(plausible.front()->volume), layout.fuel_known,
              units_known::suggested);
        // Both units hold a value here, because the two calls above have just filled whichever was
        // missing.
        proofs.push_back("only " + unit_name(*distance) + " and " + unit_name(*volume) + " give a plausible figure");
    }
    if (!distance || !volume) {
        std::string options;
        // At least two options remain here: km or gallons would have brought their partner, so
        // what is open is litres without a distance, miles without a volume, or both. The first
        // case reads "--units metric or --units uk".
        for (std::size_t index = 0; index < possible.size(); ++index) {
            options += (index == 0 ? "" : index + 1 == possible.size() ? " or " : ", ");
            options += "--units " + std::string(possible[index]->option);
        }
        return std::string("nothing in this sheet proves its units (") +
               (!distance && !volume ? "km or miles, litres or gallons"
                : !distance          ? "km or miles"
                                     : "litres or gallons") +
               "), and each gives another figure, so no row is read; " + options + " says which.";
    }
    // The refusal above has returned if either unit was empty, so both can be read.
    layout.units = {*distance, *volume};
    return {};
}
