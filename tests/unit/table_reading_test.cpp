// Reading tables of fill-ups: which kind a file is by its first records,
// and what each row of an app's export is, exactly, with its mark.
#include "reading/tables/table_kind.hpp"
#include "reading/tables/table_reading.hpp"
#include "record_format/number_text_form.hpp"
#include "writing/unit_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lines = std::vector<std::string>;

// One head and the kind it must be told as. The head goes to recognise_export as text with no file
// name beside it, so the answer can rest on nothing but these first lines.
struct kind_case {
    const char* head;
    export_kind kind;
};

class export_kinds : public testing::TestWithParam<kind_case> {};

TEST_P(export_kinds, are_told_by_their_first_lines)
{
    // The head is streamed into the message because the cases of this table have no names of their
    // own: a failure would otherwise show just a position in the list.
    EXPECT_EQ(recognise_export(GetParam().head), GetParam().kind) << GetParam().head;
}

// The test names come from the position in this list, so a case put in the middle renumbers those
// after it. Several cases are near neighbours on purpose: Date and Odometer open both a Lubelogger
// head and a plain sheet, and a tab stands between the fields of a record file as well as of a
// sheet. A change to the rules for one kind can therefore show up as a failure in another.
INSTANTIATE_TEST_SUITE_P(
    table, export_kinds,
    testing::Values(
        kind_case{"car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,tags,notes,"
                  "missed_fuelup,partial_fuelup\n",
                  export_kind::fuelly_web},
        kind_case{"Type,MPG,Date,Time,Vehicle,Odometer,Filled Up,Price,Gallons,Total Cost\n", export_kind::fuelly_app},
        kind_case{"\"Metadata\"\n\"Version\",\"Date Format\"\n", export_kind::acar},
        kind_case{"\"## Vehicle\"\n", export_kind::fuelio},
        kind_case{"\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\"\n", export_kind::fuelio},
        kind_case{"Datum;Km-Stand;Teil-Km;Spritmenge;Kosten;Währung;Tankart\n", export_kind::spritmonitor},
        kind_case{"Date;Odometer;Trip;Quantity;Total price;Currency;Type\n", export_kind::spritmonitor},
        kind_case{"Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\n",
                  export_kind::lubelogger},
        kind_case{"##Refuelling\n", export_kind::drivvo},
        kind_case{"Row ID,Vehicle ID,Odometer,Qty,Partial Tank,Missed Fill Up,Total Cost,Record Type\n",
                  export_kind::simply_auto},
        kind_case{"ROAD TRIP CSV \",.\"\r", export_kind::road_trip},
        kind_case{"01/03/26\tSedan\t1000\t40\t60\n", export_kind::record_file},
        // A sheet of its owner's own, read by its header.
        kind_case{"date,car,odometer,litres,cost\n", export_kind::sheet},
        kind_case{"n,car,odometer,litres,cost\n", export_kind::sheet},
        // A header makes a sheet, whatever separates it; titles may stand
        // above it, and a first line may set the separator.
        kind_case{"Date\tOdometer\tLitres\tCost\n2024-01-03\t12500\t42.1\t75.32\n", export_kind::sheet},
        kind_case{"My fuel log\nGolf 2019\n\nDate,Odometer (km),Litres,Cost\n", export_kind::sheet},
        kind_case{"sep=;\nDatum;Km-Stand;Liter;Betrag\n", export_kind::sheet},
        kind_case{"d\tSedan\tx\ty\tz\n01/03/26\tSedan\t1000\t40\t60\n", export_kind::record_file},
        // A header of words no list knows is a header where rows follow it.
        kind_case{"Data;Przebieg;Litry;Kwota\n03.01.2024;12500;42,1;75,32\n", export_kind::sheet},
        kind_case{"Data,Przebieg,Litry,Kwota\n", export_kind::record_file},
        kind_case{"", export_kind::record_file}));

// What an export reads as: a line per purchase (in kilometres and litres,
// with its mark) or skip, in the order handed on.
class reading_log final : public purchase_visitor {
public:
    // The exact amounts are brought to the nearest double and written as short decimals, so the
    // expected lines can be typed by hand. A purchase of 40 litres for 60 at 10000 km in the car
    // Van becomes "2: 2026-09-01|Van|10000|40|60".
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        // The array is indexed by the number behind purchase.fill, so its order must stay that of
        // the enumeration, and a new value there needs a new entry here. A purchase has one mark
        // at most: the Fuelio row that is both not full and missed is expected as " after a gap",
        // not as " partial".
        const char* marks[] = {"", " partial", " after a gap"};
        lines.push_back(std::to_string(line_number) + ": " + std::string(purchase.date) + "|" +
                        std::string(purchase.car_type) + "|" + format_number(nearest_double(purchase.exact_odometer)) +
                        "|" + format_number(nearest_double(purchase.exact_fuel_quantity)) + "|" +
                        format_number(nearest_double(purchase.exact_total_cost)) +
                        marks[static_cast<int>(purchase.fill)]);
    }
    // Skips go into the same list as purchases, so a test also checks where among them a skip was
    // told. The look is left out, so no expected line depends on it.
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look /*look*/) override
    {
        lines.push_back(std::to_string(line_number) + ": skipped: " + reason);
    }

    // Inside this class the name means the member and hides the alias above, which is why the type
    // is written out in full. It is the same type, so it compares directly with the expected list.
    std::vector<std::string> lines;
};

struct export_case {
    const char* name;
    // Given by the case and handed to the reader as it is, so these tests do not depend on
    // recognise_export.
    export_kind kind;
    std::string content;
    // Written in the order left after the turn in the test. For a file with its newest row on top,
    // the higher line number comes first.
    lines expected;
    // Rows that reach the visitor neither as a purchase nor as a skip, such as the Service row of
    // the Fuelly app. A skipped row is not counted here: the Spritmonitor case has one and expects
    // 0.
    std::uint64_t passed_over;
};

class table_reading : public testing::TestWithParam<export_case> {};

// Handed on in the file's order, which the summary tells: a file listing
// the newest first is taken last line first.
TEST_P(table_reading, hands_on_each_purchase_exactly_with_its_mark_and_tells_the_order)
{
    // A string stream hands on the bytes unchanged, so the cases with "\r\n" or a lone "\r" reach
    // the reader with just those line ends.
    std::istringstream input(GetParam().content);
    reading_log log;
    table_setup setup;
    setup.kind = GetParam().kind;
    // The car's name where an export has no column for it, as the Lubelogger, Spritmonitor and
    // Road Trip cases expect.
    setup.file_stem = "stem";
    const table_summary summary = read_table(input, setup, log, 0);
    if (summary.newest_first) {
        std::reverse(log.lines.begin(), log.lines.end());
    }
    EXPECT_EQ(log.lines, GetParam().expected);
    EXPECT_EQ(summary.rows_passed_over, GetParam().passed_over);
}

INSTANTIATE_TEST_SUITE_P(
    table, table_reading,
    testing::Values(
        // Miles and US gallons to kilometres and litres exactly; the cost
        // is the gallons times the price; newest first.
        export_case{"fuelly_web_in_miles", export_kind::fuelly_web,
                    "car_name,odometer,miles,gallons,price,fuelup_date,missed_fuelup,partial_fuelup\n"
                    "Civic,48210,355,11.38,3.459,2019-05-04,1,0\n"
                    "Civic,47855,0,5,3.5,4/27/19,0,1\n",
                    {"3: 4/27/19|Civic|77015.15712|18.92705892|17.5 partial",
                     "2: 2019-05-04|Civic|77586.47424|43.07798610192|39.36342 after a gap"},
                    0},
        // A note over two lines is one row, named by the line it starts on.
        export_case{"quoted_line_ends_belong_to_their_field", export_kind::lubelogger,
                    "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\r\n"
                    "2026-01-02,1000,40,60,0,True,False,\"first line\r\nsecond, \"\"quoted\"\"\",\r\n"
                    "2026-01-09,1500,35,52.5,0,True,False,,\r\n"
                    "2026-01-16,2000,30,45,0,True,False,\"never closed,\r\n",
                    {"2: 2026-01-02|stem|1000|40|60", "4: 2026-01-09|stem|1500|35|52.5",
                     "5: 2026-01-16|stem|2000|30|45"},
                    0},
        export_case{"fuelly_app_passes_over_services", export_kind::fuelly_app,
                    "Type,Date,Vehicle,Odometer,Filled Up,Price,Litres,Total Cost\n"
                    "Gas,2026-09-01,Van,\"10,000\",Full,$1.50,40,$60.00\n"
                    "Service,2026-09-02,Van,\"10,100\",,,,$90\n"
                    "Gas,2026-09-03,Van,\"10,500\",Partial,$1.50,20,$30.00\n"
                    "Gas,2026-09-04,Van,,Full,$1.50,20,$30.00\n",
                    {"2: 2026-09-01|Van|10000|40|60", "4: 2026-09-03|Van|10500|20|30 partial",
                     "5: skipped: the odometer reading is missing"},
                    1},
        // A quote is counted as one byte: "#", the quote's code plus one,
        // right after it is no second quote that leaves the row open.
        export_case{"a_note_starting_with_a_hash_ends_its_row", export_kind::fuelly_app,
                    "Type,Date,Vehicle,Odometer,Filled Up,Price,Litres,Total Cost,Notes\n"
                    "Gas,2026-09-01,Van,10000,Full,1.50,40,60.00,\"#2 pump\"\n"
                    "Gas,2026-09-08,Van,10500,Full,1.50,35,52.50,\"#2 pump\"\n"
                    "Gas,2026-09-15,Van,11000,Full,1.50,35,52.50,\"#2 pump\"\n"
                    "Gas,2026-09-22,Van,11500,Full,1.50,35,52.50,\"#2 pump\"\n",
                    {"2: 2026-09-01|Van|10000|40|60", "3: 2026-09-08|Van|10500|35|52.5",
                     "4: 2026-09-15|Van|11000|35|52.5", "5: 2026-09-22|Van|11500|35|52.5"},
                    0},
        export_case{"spritmonitor_types", export_kind::spritmonitor,
                    "Datum;Km-Stand;Teil-Km;Spritmenge;Kosten;Währung;Tankart\n"
                    "14.03.2024;48210,00;0;41,26;72,17;EUR;1\n"
                    "15.03.2024;48300,00;0;1,00;1,75;EUR;0\n"
                    "21.03.2024;48700,00;0;20,00;35,00;EUR;3\n",
                    {"2: 14.03.2024|stem|48210|41.26|72.17", "3: skipped: marked invalid in the export (type 0), so left out",
                     "4: 21.03.2024|stem|48700|20|35 after a gap"},
                    0},
        export_case{"acar_declares_its_date_format_and_row_units", export_kind::acar,
                    "\"Metadata\"\n\"Version\",\"Date Format\"\n\"4.8\",\"d/M/yyyy\"\n"
                    "\"Fill-Up Records\"\n"
                    "\"Vehicle\",\"Date\",\"Odometer Reading\",\"Distance Unit\",\"Volume\",\"Volume Unit\","
                    "\"Price per Unit\",\"Total Cost\",\"Partial Fill-Up?\",\"Previously Missed Fill-Ups?\"\n"
                    "\"Polo\",\"3/2/2024\",\"1,000\",\"km\",\"40\",\"L\",\"1.5\",\"60.00\",\"No\",\"No\"\n"
                    "\"Polo\",\"4/2/2024\",\"1,500\",\"km\",\"10\",\"gal (UK)\",\"\",\"\",\"Yes\",\"No\"\n",
                    {"6: 3/2/2024|Polo|1000|40|60", "7: skipped: the total cost is missing"},
                    1},
        export_case{"fuelio_second_tank_is_a_series_of_its_own", export_kind::fuelio,
                    "\"## Vehicle\"\n\"Name\",\"DistUnit\",\"FuelUnit\"\n\"Octavia\",\"0\",\"0\"\n\"## Log\"\n"
                    "\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"Missed\","
                    "\"TankNumber\",\"VolumePrice\"\n"
                    "\"2024-12-20 08:05\",\"60900\",\"30\",\"1\",\"25.5\",\"0\",\"2\",\"0.85\"\n"
                    "\"2024-12-10 18:40\",\"60300\",\"20\",\"0\",\"\",\"1\",\"1\",\"1.70\"\n",
                    {"7: 2024-12-10|Octavia|60300|20|34 after a gap", "6: 2024-12-20|Octavia (tank 2)|60900|30|25.5"},
                    1},
        export_case{"road_trip_declares_a_decimal_comma", export_kind::road_trip,
                    "ROAD TRIP CSV \";,\"\rFUEL RECORDS\rOdometer (km);Date;Fill Amount;Fill Units;"
                    "Price per Unit;Total Price;Partial Fill;Reset\r1200,5;2023-2-3 18:39;40,5;L;1,5;60,75;;\r",
                    {"4: 2023-2-3|stem|1200.5|40.5|60.75"},
                    0}),
    [](const testing::TestParamInfo<export_case>& each) { return std::string(each.param.name); });

struct units_case {
    // Used twice: as the option handed to measure_units_named and as the name of the test.
    const char* name;
    double kilometres;
    double litres;
    // Prices go the other way from volumes: a larger unit makes the volume smaller and the price
    // higher, so 1 per litre is 3.785411784 per US gallon.
    double price_per_litre;
    const char* expected;  // distance|volume|price|distance words|volume words
};

class output_units : public testing::TestWithParam<units_case> {};

TEST_P(output_units, turn_kilometres_and_litres_into_the_units_asked_for)
{
    // Dereferenced without a check, so the name in each case must be one that measure_units_named
    // knows.
    const measure_units units = *measure_units_named(GetParam().name);
    const unit_words& words = words_of(units);
    // All five parts are joined into one text, so a single failure shows the whole set side by
    // side.
    EXPECT_EQ(format_number(distance_in(units, GetParam().kilometres)) + "|" +
                  format_number(volume_in(units, GetParam().litres)) + "|" +
                  format_number(*price_in(units, GetParam().price_per_litre)) + "|" + std::string(words.distance) +
                  "|" + std::string(words.volume_column),
              GetParam().expected);
}

// The inputs are whole numbers of the other units, so the results come out round: 160.9344 km is
// 100 miles and 37.85411784 litres is 10 US gallons. The uk case pairs miles with litres. Its
// 45.4609 litres are 10 imperial gallons, so a conversion to gallons by mistake would show as 10.
INSTANTIATE_TEST_SUITE_P(table, output_units,
                         testing::Values(units_case{"metric", 100, 40, 1.5, "100|40|1.5|km|litres"},
                                         units_case{"us", 160.9344, 37.85411784, 1, "100|10|3.785411784|mi|us_gallons"},
                                         units_case{"uk", 160.9344, 45.4609, 1, "100|45.4609|1|mi|litres"}),
                         [](const testing::TestParamInfo<units_case>& each) { return std::string(each.param.name); });

// A plain test without parameters. It is listed under output_units, while the cases above are
// under table/output_units, so a filter for one does not run the other.
TEST(output_units, are_named_by_the_option_alone)
{
    EXPECT_FALSE(measure_units_named("imperial"));
    // The name goes to units and back, so the two functions must agree on the spelling.
    EXPECT_EQ(name_of(*measure_units_named("uk")), "uk");
}

}  // namespace
