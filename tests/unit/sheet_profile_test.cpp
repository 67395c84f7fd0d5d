// How a person's own sheet is read: each row a sheet of a kind people
// keep, its header and a few rows of values made up here, and what the
// profile makes of it: the role of each column and the units, what the
// values proved, or why no row can be read. One row for each kind of proof.
#include "reading/csv_tokenizer.hpp"
#include "reading/tables/held_rows.hpp"
#include "reading/tables/sheet_profile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One sheet and the whole text expected for it. The unnamed namespace matters:
// sheet_columns_test.cpp has a struct of the same name with other members, and two such types at
// global scope in one program would break the one-definition rule. Refusals and proofs are
// compared word for word, so a message changed in the profile needs its case changed as well.
struct sheet_case {
    const char* name;
    std::vector<std::string> lines;  // the header, then rows
    // Each role found, in the order of the roles, as ROLE=HEADER, then the
    // units, then what the values proved: "odometer=Mileage fuel=Liters …
    // | miles litres | Total = …"; or "refused: WHY".
    std::string read_as;
};

// Flattens a profile into one line: the roles found, the parts of a split date, the units and the
// proofs, in that order whatever the order of the sheet's columns. Comparing one text checks the
// roles that must be absent as well as those that must be found.
std::string read_as(const sheet_profile& profile)
{
    // A refused profile is told by its reason alone; its layout is not looked at. Several cases
    // are refused because two readings fit equally well. Six digits within one month are one:
    // 210304, 210315 and 210327 are in order as 4, 15 and 27 March 2021, but also day first, as 21
    // March of 2004, 2015 and 2027. Where 210415 follows 210327, the day-first reading falls back
    // from 2027 to 2015, so that sheet is read year first.
    if (profile.refused()) {
        return "refused: " + profile.refusal;
    }
    // The names follow the numbering of the roles, and sheet_role_count must not pass the ten of
    // them. Day, month and year are not in this list; they are written further down under names of
    // their own.
    static const char* names[] = {"date", "car", "odometer", "trip", "fuel", "total", "unit", "full", "partial", "missed"};
    const table_layout& layout = profile.layout;
    std::string text;
    for (std::size_t index = 0; index < sheet_role_count; ++index) {
        // A column number below zero means the role was not found. Headers come out without the
        // blanks around them: padded_with_spaces expects Total Miles, where the same sheet in
        // sheet_columns_test.cpp, cut up by a simpler splitter, keeps the leading spaces.
        if (layout.columns[index] >= 0) {
            text += std::string(names[index]) + "=" + layout.headers[index] + " ";
        }
    }
    // A date split over three columns shows as day=, month= and year= after the other roles, with
    // no date= at all, as date_split_over_day_month_and_year expects. The first pair spells out
    // std::pair because the type of the list is deduced from it; the two in bare braces are then
    // converted to that type.
    for (const auto& [what, name] : {std::pair{role::day, "day"}, {role::month, "month"}, {role::year, "year"}}) {
        if (layout.has(what)) {
            text += std::string(name) + "=" + layout.headers[static_cast<std::size_t>(what)] + " ";
        }
    }
    // The units decide what the numbers mean: 580 driven on 40.55 litres is 7.0 L/100 km if the
    // odometer counts km, and about 4.3 if it counts miles. Both are believable, so a sheet headed
    // Odometer and Litres with no other sign is refused, while Odometer (km), or amounts in euros,
    // lets the sheet be read. That is why several headers here name km where the same sheets in
    // sheet_columns_test.cpp do not.
    text += std::string("| ") + (layout.units.distance == distance_unit::miles ? "miles" : "km") + " " +
            (layout.units.volume == volume_unit::litres       ? "litres"
             : layout.units.volume == volume_unit::us_gallons ? "us-gallons"
             : layout.units.volume == volume_unit::uk_gallons ? "uk-gallons"
                                                              : "kg");
    // Proofs keep the order the profile holds them in: a bar before the first, semicolons between
    // the others, as for the dates and the car column of
    // dates_under_a_header_of_their_own_and_no_car_of_numbers. Without proofs the text ends at the
    // units.
    for (std::size_t index = 0; index < profile.proofs.size(); ++index) {
        // The proofs can be checked by hand. In pence_headed_fuel_beside_litres 40.12 × 142.9 /
        // 100 = 57.33, so the column headed Fuel is a price. In
        // an_owners_mpg_proves_miles_and_gallons the step 45305 - 45000 = 305 over 10.9 gives
        // 28.0, the owner's figure. In a_lone_price_that_is_the_total 75.36 / 42.10 and 36.78 /
        // 20.55 both come to 1.79: the ratio holds steady, so Price is the total.
        text += (index == 0 ? " | " : "; ") + profile.proofs[index];
    }
    return text;
}

// Takes a sheet from text to profile: the tokenizer cuts the lines into records, the callback
// sorts these into header and held rows, and profile_sheet judges the two together. By default no
// column is chosen and no units are given, so the sheet has to speak for itself; the empty
// optional is what tells no units from a pair of units.
sheet_profile profile_of(const std::vector<std::string>& lines, const std::vector<column_choice>& choices = {},
                         const std::optional<measure_units>& units = std::nullopt)
{
    csv_tokenizer tokenizer(',');
    held_rows rows;
    std::vector<std::string> header;
    // Both feed and finish get this callback, so a record goes to the same place whichever of them
    // hands it over. It captures by reference, so header and rows have to outlive its last call;
    // they are declared before it in the same function.
    const auto take = [&](const csv_tokenizer::record& record) {
        // The header is known by its line number alone, so the first line of a case has to be the
        // header, with nothing before it.
        if (record.line == 1) {
            header.assign(record.fields.begin(), record.fields.end());
        } else {
            rows.add(record.line, record.fields);
        }
    };
    // The cases leave out the newline, so it is added here; without it the tokenizer would run one
    // line into the next.
    for (const std::string& line : lines) {
        tokenizer.feed(line + "\n", take);
    }
    // finish comes after the last feed and before the profile is made, so that a record the
    // tokenizer may still hold reaches the rows in time.
    tokenizer.finish(take);
    // header and rows end with this function while the profile goes on to read_as, so the headers
    // and texts in it have to be its own.
    return profile_sheet(header, rows, 0, '.', choices, units);
}

class sheet_profiles : public testing::TestWithParam<sheet_case> {};

TEST_P(sheet_profiles, find_each_role_by_its_words_and_prove_it_by_its_values)
{
    // profile_of gets the lines alone, so neither chosen columns nor given units help the sheet,
    // and a changed role, unit or proof shows as a difference in one text.
    EXPECT_EQ(read_as(profile_of(GetParam().lines)), GetParam().read_as);
}

// Some cases differ in little and end differently, so a change to the rules should be tried on
// both. Price is the price per unit at 1.79, 1.81, 1.78 beside fills of 20 to 44 litres, but
// nothing tells at 1500, 1560, 1540 beside fills of exactly 40. The multiplication sign is written
// as its UTF-8 bytes C3 97. The euro's bytes stand in a literal of their own, because a digit
// right after \xAC would be read into the escape. GoogleTest wants the case names unique, in
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    headers, sheet_profiles,
    testing::Values(
        sheet_case{"uk_miles_litres_pence_and_pounds",
                   {"Date,Mileage,Liters,PPL,Fuel Type,Price,Filled Tank,Driving Style",
                    "02/01/2024,\"47,671\",40.12,142.9,Unleaded,57.33,Y,Mixed",
                    "16/01/2024,\"48,012\",38.50,141.9,Unleaded,54.63,Y,Town",
                    "30/01/2024,\"48,365\",20.00,143.9,Unleaded,28.78,N,Mixed"},
                   "date=Date odometer=Mileage fuel=Liters total=Price unit=PPL full=Filled Tank | miles litres | Price = "
                   "Liters \xC3\x97 PPL / 100 on every row"},
        sheet_case{"us_trip_miles_price_per_gallon_two_cars",
                   {"date,gallons,price,miles,car", "2024-01-03,11.2,3.19,310,Civic", "2024-01-05,14.1,3.21,280,F150",
                    "2024-01-12,10.8,3.25,305,Civic", "2024-01-15,15.0,3.19,290,F150"},
                   "date=date car=car trip=miles fuel=gallons unit=price | miles us-gallons | price is the price per unit, as it "
                   "holds steady and gallons does not"},
        sheet_case{"odometer_and_trip_both",
                   {"car_name,model,date,odometer,miles,gallons,price", "Civic,EX,2024-01-03,10310,310,11.2,3.19",
                    "Civic,EX,2024-01-12,10615,305,10.8,3.25", "Civic,EX,2024-01-22,10937,322,11.5,3.29"},
                   "date=date car=car_name odometer=odometer fuel=gallons unit=price | miles us-gallons | price is the price "
                   "per unit, as it is what people pay for a gallon"},
        sheet_case{"total_paid_and_notes",
                   {"Date,Mileage,Gallons,Price,Notes", "1/3/2024,52110,11.2,35.73,", "1/12/2024,52415,15.8,50.40,",
                    "1/22/2024,52737,8.5,27.12,Bought", "2/2/2024,53036,12.1,38.61,oil change"},
                   "date=Date odometer=Mileage fuel=Gallons total=Price | miles us-gallons | Price is the total, as Price / "
                   "Gallons is a price people pay for a gallon"},
        sheet_case{"newest_first_with_the_last_trip",
                   {"Date,Last_km,total_km,L,Price", "05.03.24,512,10536,36.2,61.10", "20.02.2024,,10024,35.0,59.00",
                    "06.02.24,495,9520,34.1,58.10", "22.01.2024,501,9025,35.9,60.20"},
                   "date=Date odometer=total_km fuel=L total=Price | km litres | Price is the total, as Price / L is a price "
                   "people pay for a litre"},
        sheet_case{"price_and_sale_trip_miles_yes_no",
                   {"date,company,town,state,zip,gallons,price,sale,miles,time,product,fillup",
                    "2024-01-03,Shell,Springfield,IL,62701,11.2,3.19,35.73,310,08:10,Regular,yes",
                    "2024-01-12,BP,Springfield,IL,62701,10.8,3.25,35.10,305,17:40,Regular,yes",
                    "2024-01-22,Shell,Decatur,IL,62521,5.0,3.29,16.45,150,12:00,Regular,no"},
                   "date=date trip=miles fuel=gallons total=sale unit=price full=fillup | miles us-gallons | sale = gallons "
                   "\xC3\x97 price on every row"},
        sheet_case{"padded_with_spaces",
                   {"Date,       Latitude,   Longitude, Brand, Pump, AKI,  Trip Miles,  Total Miles, Gallons,  MPG,    "
                    "PPG,    Total",
                    "2024-01-03, 39.78,  -89.65, Shell, 4, 87, 310.2, 10310.2, 11.20, 27.7, 3.19, 35.73",
                    "2024-01-12, 39.78,  -89.65, BP,    2, 87, 305.0, 10615.2, 10.80, 28.2, 3.25, 35.10"},
                   "date=Date odometer=Total Miles fuel=Gallons total=Total unit=PPG | miles us-gallons | Total = Gallons \xC3\x97 "
                   "PPG on every row"},
        sheet_case{"unnamed_date_column_and_own_sums",
                   {",Volume (l),Cost,Milage,l / day,Total cost", "03/01/2024,42.1,£75.32,,1.2,75.32",
                    "17/01/2024,40.55,£72.95,580,1.3,148.27", "31/01/2024,41.00,£74.18,570,1.3,222.45",
                    "14/02/2024,43.20,£77.02,612,1.4,299.47", "28/02/2024,38.90,£70.11,541,1.3,369.58"},
                   "date= trip=Milage fuel=Volume (l) total=Cost | miles litres | Milage goes up and down, so it is the distance "
                   "since the last purchase"},
        sheet_case{"german_with_a_full_tank_column",
                   {"Datum,Kilometerstand,Liter,Betrag,Volltank", "02.01.2024,12500,42.10,75.32,ja",
                    "17.01.2024,13080,40.55,72.95,ja", "31.01.2024,13650,20.00,36.00,nein"},
                   "date=Datum odometer=Kilometerstand fuel=Liter total=Betrag full=Volltank | km litres"},
        sheet_case{"french_with_a_full_column",
                   {"Date,Kilométrage,Litres,Montant,Plein", "02/01/2024,12500,42.10,75.32,oui",
                    "17/01/2024,13080,40.55,72.95,oui", "31/01/2024,13650,20.00,36.00,non"},
                   "date=Date odometer=Kilométrage fuel=Litres total=Montant full=Plein | km litres"},
        sheet_case{"italian_with_the_amount_paid",
                   {"Data,Chilometri,Litri,Importo,Pieno", "02/01/2024,12500,42.10,75.32,si",
                    "17/01/2024,13080,40.55,72.95,si", "31/01/2024,13650,20.00,36.00,no"},
                   "date=Data odometer=Chilometri fuel=Litri total=Importo full=Pieno | km litres"},
        sheet_case{"cost_per_litre_beside_the_total",
                   {"Date,Odometer (km),Litres,Cost per litre,Total cost", "02/01/2024,12500,42.10,1.789,75.32",
                    "17/01/2024,13080,40.55,1.799,72.95", "31/01/2024,13650,41.00,1.809,74.18"},
                   "date=Date odometer=Odometer (km) fuel=Litres total=Total cost unit=Cost per litre | km litres | Total cost = "
                   "Litres \xC3\x97 Cost per litre on every row"},
        sheet_case{"money_named_by_its_currency",
                   {"Date,Km,Liters,Euro/Liter,Euro", "02/01/2024,12500,42.10,1.789,75.32",
                    "17/01/2024,13080,40.55,1.799,72.95", "31/01/2024,13650,41.00,1.809,74.18"},
                   "date=Date odometer=Km fuel=Liters total=Euro unit=Euro/Liter | km litres | Euro = Liters \xC3\x97 "
                   "Euro/Liter on every row"},
        sheet_case{"two_cars_whose_readings_interleave",
                   {"Date,Car,Odometer km,Litres,Cost", "2024-01-02,Golf,12500,42.1,75.32", "2024-01-05,Polo,8000,30.0,54.00",
                    "2024-01-17,Golf,13080,40.55,72.95", "2024-01-20,Polo,8450,31.0,55.80",
                    "2024-01-31,Golf,13650,41.0,74.18", "2024-02-03,Polo,8900,15.0,27.00"},
                   "date=Date car=Car odometer=Odometer km fuel=Litres total=Cost | km litres"},
        sheet_case{"marks_in_words_under_a_header_of_none",
                   {"Date,Odo (km),Litres,Cost,Tank", "2024-01-02,12500,42.1,75.32,Full",
                    "2024-01-17,13080,40.55,72.95,Full", "2024-01-31,13650,20.0,36.00,Partial",
                    "2024-02-08,13910,21.30,38.10,Full"},
                   "date=Date odometer=Odo (km) fuel=Litres total=Cost full=Tank | km litres"},
        // A total that is the fuel times a price in hundredths proves all
        // three, whatever the words say: "Fuel" holds the pence.
        sheet_case{"pence_headed_fuel_beside_litres",
                   {"Date,Miles,Fuel,Litres,Paid", "02/01/2024,310,142.9,40.12,57.33",
                    "16/01/2024,325,141.9,38.50,54.63", "30/01/2024,160,143.9,20.00,28.78"},
                   "date=Date trip=Miles fuel=Litres total=Paid unit=Fuel | miles litres | Paid = Litres \xC3\x97 "
                   "Fuel / 100 on every row"},
        // The owner's own figure is fuel over distance: it proves miles and
        // gallons where no header names a unit, and is never the fuel.
        sheet_case{"an_owners_mpg_proves_miles_and_gallons",
                   {"Date,Odometer,Fuel,Cost,MPG", "2024-01-03,45000,11.0,36.30,", "2024-01-12,45305,10.9,35.97,28.0",
                    "2024-01-22,45627,11.5,37.95,28.0", "2024-02-02,45926,10.4,34.32,28.8"},
                   "date=Date odometer=Odometer fuel=Fuel total=Cost | miles us-gallons | MPG = the steps of Odometer "
                   "/ Fuel on every row, so miles and US gallons"},
        sheet_case{"an_owners_litres_per_100_km_is_not_the_fuel",
                   {"Date,Odometer,L/100km,Litres,Cost", "2024-01-03,12500,,42.10,75.32",
                    "2024-01-17,13080,7.0,40.55,72.95", "2024-01-31,13650,7.2,41.00,74.18"},
                   "date=Date odometer=Odometer fuel=Litres total=Cost | km litres | L/100km = 100 \xC3\x97 Litres / "
                   "the steps of Odometer on every row, so km and litres"},
        // A column whose words name a full tank but that holds amounts is
        // no column of marks.
        sheet_case{"a_full_tank_cost_is_money_not_a_mark",
                   {"Date,Odometer (km),Litres,Full tank cost", "2024-01-03,12500,42.10,75.32",
                    "2024-01-17,13080,40.55,72.95", "2024-01-31,13650,41.00,74.18"},
                   "date=Date odometer=Odometer (km) fuel=Litres total=Full tank cost | km litres | Full tank cost "
                   "holds amounts, not marks"},
        // A lone "Price": the total where its ratio to the fuel holds
        // steady, the price per unit where it does itself.
        sheet_case{"a_lone_price_that_is_the_total",
                   {"Date,Odometer (km),Litres,Price", "2024-01-03,12500,42.10,75.36", "2024-01-17,13080,20.55,36.78",
                    "2024-01-31,13650,31.00,55.49", "2024-02-14,14230,44.20,79.12"},
                   "date=Date odometer=Odometer (km) fuel=Litres total=Price | km litres | Price is the total, as "
                   "Price / Litres holds steady"},
        sheet_case{"a_lone_price_per_unit",
                   {"Date,Odometer (km),Litres,Price", "2024-01-03,12500,42.10,1.79", "2024-01-17,13080,20.55,1.81",
                    "2024-01-31,13650,31.00,1.78", "2024-02-14,14230,44.20,1.80"},
                   "date=Date odometer=Odometer (km) fuel=Litres unit=Price | km litres | Price is the price per "
                   "unit, as it holds steady and Litres does not"},
        // Fills of one size: only a price per gallon people pay tells.
        sheet_case{"a_lone_price_told_by_what_a_gallon_costs",
                   {"Date,Mileage,Gallons,Price", "1/20/2019,1510,10.2,25.40", "2/8/2019,1820,10.5,26.10",
                    "3/1/2019,2130,10.0,25.00"},
                   "date=Date odometer=Mileage fuel=Gallons total=Price | miles us-gallons | Price is the total, as "
                   "Price / Gallons is a price people pay for a gallon"},
        // Fills of one size, in a currency whose price of a litre is no
        // price of one elsewhere either.
        sheet_case{"a_lone_price_nothing_tells",
                   {"Date,Odometer (km),Litres,Price", "2024-01-03,12500,40.00,1500", "2024-01-17,13080,40.00,1560",
                    "2024-01-31,13650,40.00,1540"},
                   "refused: Price may be the total or the price per unit, and nothing in its values tells which, so "
                   "no row is read; --column total-cost=Price or --column unit-price=Price says which."},
        // A reading filled on few rows does not win over a trip filled on
        // all.
        sheet_case{"a_reading_on_few_rows_and_a_trip_on_all",
                   {"Date,Odometer,Miles,Gallons", "2024-01-03,20310,310,11.1", "2024-01-12,,305,10.9",
                    "2024-01-22,,322,11.5", "2024-02-02,,299,10.7", "2024-02-12,,315,11.2"},
                   "date=Date trip=Miles fuel=Gallons | miles us-gallons | Odometer is filled on 1 of 5 rows, so Miles "
                   "gives the distances"},
        // The dates are the column of dates, whatever its header; a car
        // column holds words, not numbers.
        sheet_case{"dates_under_a_header_of_their_own_and_no_car_of_numbers",
                   {"Filled at,Car,Odometer (km),Litres,Cost", "2024-01-03 08:10,13.4,12500,42.1,75.32",
                    "2024-01-17 17:45,12.8,13080,40.55,72.95", "2024-01-31 12:00,13.1,13650,41.0,74.18"},
                   "date=Filled at odometer=Odometer (km) fuel=Litres total=Cost | km litres | Filled at holds the "
                   "dates; Car holds numbers, so it names no car"},
        // Units no header names: euros go with km and
        // litres, pounds with miles and litres; else only the units that
        // give a plausible figure, or none.
        sheet_case{"euros_suggest_km_and_litres",
                   {"Date,Odometer,Fuel,Cost", "2024-01-03,12500,42.1,\xE2\x82\xAC" "75.32",
                    "2024-01-17,13080,40.55,\xE2\x82\xAC" "72.95", "2024-01-31,13650,41.0,\xE2\x82\xAC" "74.18"},
                   "date=Date odometer=Odometer fuel=Fuel total=Cost | km litres"},
        sheet_case{"only_one_pair_of_units_gives_a_plausible_figure",
                   {"Date,Odometer,Fuel,Cost", "2024-01-03,12500,42.1,75.32", "2024-01-17,12560,40.55,72.95",
                    "2024-01-31,12620,41.0,74.18"},
                   "refused: nothing in this sheet proves its units (km or miles, litres or gallons), and each gives "
                   "another figure, so no row is read; --units metric, --units us or --units uk says which."},
        sheet_case{"litres_and_no_unit_of_distance",
                   {"Date,Odometer,Litres,Cost", "2024-01-03,12500,42.1,75.32", "2024-01-17,13080,40.55,72.95",
                    "2024-01-31,13650,41.0,74.18"},
                   "refused: nothing in this sheet proves its units (km or miles), and each gives another figure, so "
                   "no row is read; --units metric or --units uk says which."},
        sheet_case{"two_columns_that_may_each_be_the_fuel",
                   {"Date,Odometer (km),Litres,Quantity,Cost", "2024-01-03,12500,42.1,40.0,75.32",
                    "2024-01-17,13080,40.55,41.0,72.95", "2024-01-31,13650,41.0,39.0,74.18"},
                   "refused: Litres and Quantity may each be the fuel, and nothing in their values tells which, so no "
                   "row is read; --column litres=COLUMN (or us-gallons, uk-gallons, kg) names it, by its header or "
                   "its number."},
        sheet_case{"no_column_of_fuel",
                   {"Date,Odometer (km),Cost", "2024-01-03,12500,75.32", "2024-01-17,13080,72.95"},
                   "refused: no column of this sheet holds the fuel, so no purchase can be read; --column "
                   "litres=COLUMN (or us-gallons, uk-gallons, kg) names it, by its header or its number."},
        // Spanish and German words for mileage, quantity and cost.
        sheet_case{"spanish_words", {"Fecha,Kilometraje,Cantidad,Coste", "03/01/2024,12500,42.1,75.32",
                                     "17/01/2024,13080,40.55,72.95"},
                   "date=Fecha odometer=Kilometraje fuel=Cantidad total=Coste | km litres"},
        // Six digits are dates year first where only so their days go in
        // order; over a month they go in order day first too.
        sheet_case{"six_digit_dates_year_first",
                   {"Date,Odometer (km),Litres,Cost", "210304,12500,42.1,75.32", "210327,13080,40.55,72.95",
                    "210415,13650,41.0,74.18", "210502,14210,40.2,73.01"},
                   "date=Date odometer=Odometer (km) fuel=Litres total=Cost | km litres | Date holds six-digit dates "
                   "year first (\"210304\"), as only so its days go in order"},
        sheet_case{"six_digit_dates_of_one_month",
                   {"Date,Odometer (km),Litres,Cost", "210304,12500,42.1,75.32", "210315,13080,40.55,72.95",
                    "210327,13650,41.0,74.18"},
                   "refused: Date holds no date in a form the report reads (its 3 cells, as \"210304\"), so no "
                   "purchase can be read; --column date=COLUMN names the column of the dates."},
        sheet_case{"date_split_over_day_month_and_year",
                   {"Day,Month,Year,Odometer (km),Litres,Cost", "4,3,2021,12500,42.1,75.32",
                    "27,Mar,2021,13080,40.55,72.95"},
                   "odometer=Odometer (km) fuel=Litres total=Cost day=Day month=Month year=Year | km litres"},
        sheet_case{"german_miles_and_gallons",
                   {"Datum,Meilen,Gallonen,Kosten", "03.01.2024,310,11.1,36.63", "17.01.2024,305,10.9,35.97"},
                   "date=Datum trip=Meilen fuel=Gallonen total=Kosten | miles us-gallons"}),
    [](const testing::TestParamInfo<sheet_case>& row) { return std::string(row.param.name); });

// A column chosen on the command line holds over what the header says; the
// units --units gives hold where the sheet proves none.
TEST(sheet_profiles_chosen, hold_over_the_header)
{
    std::vector<column_choice> choices;
    for (const char* text : {"date=Day", "odometer-mi=reading", "uk-gallons=3", "total-cost=Paid"}) {
        // The optional is read without a check, so each text must be a valid choice. The 3 counts
        // columns from 1 and so means Fuel, and reading finds Reading despite its capital.
        choices.push_back(*column_choice_named(text));
    }
    // A single row has no steps between readings and no ratio to hold steady, so no proof is
    // expected and the text ends at the units, which come from odometer-mi and uk-gallons. Day
    // could pass for one part of a split date; the choice makes it the whole date.
    EXPECT_EQ(read_as(profile_of({"Day,Reading,Fuel,Paid", "2024-01-03,12500,42.1,75.32"}, choices)),
              "date=Day odometer=Reading fuel=Fuel total=Paid | miles uk-gallons");
    // These are the first two rows of litres_and_no_unit_of_distance, a sheet refused because
    // nothing tells km from miles. The units passed in settle it as miles and litres. The empty
    // braces stand for no chosen columns and are needed to reach the argument after them.
    EXPECT_EQ(read_as(profile_of({"Date,Odometer,Litres,Cost", "2024-01-03,12500,42.1,75.32",
                                  "2024-01-17,13080,40.55,72.95"},
                                 {}, measure_units{distance_unit::miles, volume_unit::litres})),
              "date=Date odometer=Odometer fuel=Litres total=Cost | miles litres");
    // Neither text gives a choice: speed names no role, and litres lacks the equals sign and the
    // column.
    EXPECT_FALSE(column_choice_named("speed=3"));
    EXPECT_FALSE(column_choice_named("litres"));
}

}  // namespace
