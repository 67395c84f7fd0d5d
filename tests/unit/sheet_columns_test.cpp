// How the columns of people's own fuel sheets are read: each header below
// is of a kind seen in logs people keep, with a few rows of values made up
// here, and the roles the report finds in it.
#include "reading/other_apps/sheet_columns.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Cuts a line at the commas outside quotes, enough for the sheets below: "47,671" comes out as the
// one field 47,671. Each quote turns the quoted state over and is dropped, so a doubled quote
// would leave no mark. Spaces stay in the field, which is why the padded sheet's expected headers
// begin with blanks.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char character : line) {
        if (character == '"') {
            quoted = !quoted;
        } else if (character == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += character;
        }
    }
    // The last field has no comma after it, so it is added here. A line ending in a comma, like
    // the first row of total_paid_and_notes, thus gets an empty last field and keeps the header's
    // number of columns.
    fields.push_back(field);
    return fields;
}

struct sheet_case {
    const char* name;
    std::vector<std::string> lines;  // the header, then rows
    // Each role found, in the order of the roles, as ROLE=HEADER, then the
    // units: "odometer=Mileage fuel=Liters … | miles litres".
    std::string roles;
};

// Writes a layout as one line of text, so that a case can state roles, headers and units together
// and a failure shows the whole difference.
std::string roles_of(const sheet_layout& layout)
{
    // A name's position is the role's index in layout.columns and layout.headers: a role added or
    // moved there has to be added or moved here, and sheet_roles must not pass the ten names.
    static const char* names[] = {"date", "car", "odometer", "trip", "fuel", "total", "unit", "full", "partial", "missed"};
    std::string text;
    for (std::size_t index = 0; index < sheet_roles; ++index) {
        // A negative column marks a role that was not found. It is left out, so an expected text
        // also states which roles must be absent. A column found under an empty header still
        // shows, as date= in unnamed_date_column_and_own_sums.
        if (layout.columns[index] >= 0) {
            text += std::string(names[index]) + "=" + layout.headers[index] + " ";
        }
    }
    // The units are written whether or not a header names them, with kg for whatever is none of
    // the three volumes tested before it.
    text += std::string("| ") + (layout.units.distance == distance_unit::miles ? "miles" : "km") + " " +
            (layout.units.volume == volume_unit::litres       ? "litres"
             : layout.units.volume == volume_unit::us_gallons ? "us-gallons"
             : layout.units.volume == volume_unit::uk_gallons ? "uk-gallons"
                                                              : "kg");
    return text;
}

class sheet_columns : public testing::TestWithParam<sheet_case> {};

TEST_P(sheet_columns, are_found_from_the_header_and_the_values)
{
    const sheet_case& row = GetParam();
    const std::vector<std::string> header = split(row.lines.front());
    std::vector<std::vector<std::string>> rows;
    for (std::size_t index = 1; index < row.lines.size(); ++index) {
        rows.push_back(split(row.lines[index]));
    }
    // The views point into the strings of header, so header must stay alive and unchanged while
    // they are in use.
    std::vector<std::string_view> views(header.begin(), header.end());
    EXPECT_TRUE(is_sheet_header(views)) << row.lines.front();
    // The empty braces mean that no column is chosen by hand: the header and the values decide
    // alone.
    EXPECT_EQ(roles_of(sheet_layout_of(header, rows, '.', {})), row.roles);
}

// Where a sheet has both an odometer and a trip column, the odometer alone is expected. The
// figures bear out the roles: 40.12 × 142.9 / 100 = 57.33, so Price is the total beside PPL;
// Milage running 580, 570, 612, 541 cannot be an odometer, so it is a trip; and Total cost beside
// it is a running sum, 75.32 + 72.95 = 148.27, so Cost is the total. The function at the end names
// each test after its case; GoogleTest wants such names unique, in letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    headers, sheet_columns,
    testing::Values(
        sheet_case{"uk_miles_litres_pence_and_pounds",
                   {"Date,Mileage,Liters,PPL,Fuel Type,Price,Filled Tank,Driving Style",
                    "02/01/2024,\"47,671\",40.12,142.9,Unleaded,57.33,Y,Mixed",
                    "16/01/2024,\"48,012\",38.50,141.9,Unleaded,54.63,Y,Town",
                    "30/01/2024,\"48,365\",20.00,143.9,Unleaded,28.78,N,Mixed"},
                   "date=Date odometer=Mileage fuel=Liters total=Price unit=PPL full=Filled Tank | miles litres"},
        sheet_case{"us_trip_miles_price_per_gallon_two_cars",
                   {"date,gallons,price,miles,car", "2024-01-03,11.2,3.19,310,Civic", "2024-01-05,14.1,3.21,280,F150",
                    "2024-01-12,10.8,3.25,305,Civic", "2024-01-15,15.0,3.19,290,F150"},
                   "date=date car=car trip=miles fuel=gallons unit=price | miles us-gallons"},
        sheet_case{"odometer_and_trip_both",
                   {"car_name,model,date,odometer,miles,gallons,price", "Civic,EX,2024-01-03,10310,310,11.2,3.19",
                    "Civic,EX,2024-01-12,10615,305,10.8,3.25", "Civic,EX,2024-01-22,10937,322,11.5,3.29"},
                   "date=date car=car_name odometer=odometer fuel=gallons unit=price | miles us-gallons"},
        sheet_case{"total_paid_and_notes",
                   {"Date,Mileage,Gallons,Price,Notes", "1/3/2024,52110,11.2,35.73,", "1/12/2024,52415,15.8,50.40,",
                    "1/22/2024,52737,8.5,27.12,Bought", "2/2/2024,53036,12.1,38.61,oil change"},
                   "date=Date odometer=Mileage fuel=Gallons total=Price | miles us-gallons"},
        sheet_case{"newest_first_with_the_last_trip",
                   {"Date,Last_km,total_km,L,Price", "05.03.24,512,10536,36.2,61.10", "20.02.2024,,10024,35.0,59.00",
                    "06.02.24,495,9520,34.1,58.10", "22.01.2024,501,9025,35.9,60.20"},
                   "date=Date odometer=total_km fuel=L total=Price | km litres"},
        sheet_case{"price_and_sale_trip_miles_yes_no",
                   {"date,company,town,state,zip,gallons,price,sale,miles,time,product,fillup",
                    "2024-01-03,Shell,Springfield,IL,62701,11.2,3.19,35.73,310,08:10,Regular,yes",
                    "2024-01-12,BP,Springfield,IL,62701,10.8,3.25,35.10,305,17:40,Regular,yes",
                    "2024-01-22,Shell,Decatur,IL,62521,5.0,3.29,16.45,150,12:00,Regular,no"},
                   "date=date trip=miles fuel=gallons total=sale unit=price full=fillup | miles us-gallons"},
        sheet_case{"padded_with_spaces",
                   {"Date,       Latitude,   Longitude, Brand, Pump, AKI,  Trip Miles,  Total Miles, Gallons,  MPG,    "
                    "PPG,    Total",
                    "2024-01-03, 39.78,  -89.65, Shell, 4, 87, 310.2, 10310.2, 11.20, 27.7, 3.19, 35.73",
                    "2024-01-12, 39.78,  -89.65, BP,    2, 87, 305.0, 10615.2, 10.80, 28.2, 3.25, 35.10"},
                   "date=Date odometer=  Total Miles fuel= Gallons total=    Total unit=    PPG | miles us-gallons"},
        sheet_case{"unnamed_date_column_and_own_sums",
                   {",Volume (l),Cost,Milage,l / day,Total cost", "03/01/2024,42.1,£75.32,,1.2,75.32",
                    "17/01/2024,40.55,£72.95,580,1.3,148.27", "31/01/2024,41.00,£74.18,570,1.3,222.45",
                    "14/02/2024,43.20,£77.02,612,1.4,299.47", "28/02/2024,38.90,£70.11,541,1.3,369.58"},
                   "date= trip=Milage fuel=Volume (l) total=Cost | miles litres"},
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
                   {"Date,Odometer,Litres,Cost per litre,Total cost", "02/01/2024,12500,42.10,1.789,75.32",
                    "17/01/2024,13080,40.55,1.799,72.95", "31/01/2024,13650,41.00,1.809,74.18"},
                   "date=Date odometer=Odometer fuel=Litres total=Total cost unit=Cost per litre | km litres"},
        sheet_case{"money_named_by_its_currency",
                   {"Date,Km,Liters,Euro/Liter,Euro", "02/01/2024,12500,42.10,1.789,75.32",
                    "17/01/2024,13080,40.55,1.799,72.95", "31/01/2024,13650,41.00,1.809,74.18"},
                   "date=Date odometer=Km fuel=Liters total=Euro unit=Euro/Liter | km litres"},
        sheet_case{"two_cars_whose_readings_interleave",
                   {"Date,Car,Odometer,Litres,Cost", "2024-01-02,Golf,12500,42.1,75.32", "2024-01-05,Polo,8000,30.0,54.00",
                    "2024-01-17,Golf,13080,40.55,72.95", "2024-01-20,Polo,8450,31.0,55.80",
                    "2024-01-31,Golf,13650,41.0,74.18", "2024-02-03,Polo,8900,15.0,27.00"},
                   "date=Date car=Car odometer=Odometer fuel=Litres total=Cost | km litres"},
        sheet_case{"marks_in_words_under_a_header_of_none",
                   {"Date,Odometer,Litres,Cost,Tank", "2024-01-02,12500,42.1,75.32,Full",
                    "2024-01-17,13080,40.55,72.95,Full", "2024-01-31,13650,20.0,36.00,Partial",
                    "2024-02-08,13910,21.30,38.10,Full"},
                   "date=Date odometer=Odometer fuel=Litres total=Cost full=Tank | km litres"}),
    [](const testing::TestParamInfo<sheet_case>& row) { return std::string(row.param.name); });

// A column chosen on the command line holds over what the header says.
TEST(sheet_columns_chosen, hold_over_the_header)
{
    // Headers as loose as Reading and Paid, and a single row of values, leave it to the choices to
    // settle roles and units.
    const std::vector<std::string> header{"Day", "Reading", "Fuel", "Paid"};
    const std::vector<std::vector<std::string>> rows{{"2024-01-03", "12500", "42.1", "75.32"}};
    // The choices point at a column by its header, by its header in other capitals (reading for
    // Reading) or by its number counted from 1, so that 3 is Fuel. A role's name can carry a unit:
    // odometer-mi and uk-gallons are where the miles and UK gallons expected below come from.
    std::vector<column_choice> choices;
    for (const char* text : {"date=Day", "odometer-mi=reading", "uk-gallons=3", "total-cost=Paid"}) {
        // The optional is read without a check, so each text in the list has to be a valid choice.
        choices.push_back(*column_choice_named(text));
    }
    EXPECT_EQ(roles_of(sheet_layout_of(header, rows, '.', choices)),
              "date=Day odometer=Reading fuel=Fuel total=Paid | miles uk-gallons");
    // A choice needs a known role, an equals sign and a column: speed is no role, and litres alone
    // points at no column.
    EXPECT_FALSE(column_choice_named("speed=3"));
    EXPECT_FALSE(column_choice_named("litres"));
}

}  // namespace
