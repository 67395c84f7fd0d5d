/*
 * Runs the report on a small fuel log worked by hand and compares its whole output, by month, by
 * year and over date ranges. The fuel economy units are then checked against the same report in
 * litres, column by column. The last test goes below the command line: it walks a generated log
 * with a report_pass, hands each purchase on to a period_totals, and compares the sums of the
 * months with the totals of the pass. What the tests share is the log, which the fixture writes
 * anew for each of them.
 */
#include "figures/car_figures.hpp"
#include "figures/period_totals.hpp"
#include "figures/report_pass.hpp"
#include "held_log.hpp"
#include "report_run.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Worked by hand: two car types over two years; a January purchase written
// after February's; a date that is no day, whose reading still starts
// Hatch's next distance.
const std::string hand_worked_file =
    "28/12/25\tSedan\t1000\t40\t60\n"
    "05/01/26\tSedan\t1500\t35\t52.5\n"
    "10/01/26\tHatch\t200\t30\t45\n"
    "02/02/26\tSedan\t2100\t42\t63\n"
    "20/02/26\tHatch\t600\t28\t42\n"
    "25/01/26\tSedan\t2500\t30\t45\n"
    "31/04/26\tHatch\t900\t20\t30\n"
    "03/05/26\tHatch\t1100\t16\t24\n";

class periods : public testing::Test {
protected:
    periods() { write_file(record, hand_worked_file); }

    std::string run(std::vector<std::string> arguments)
    {
        // The file goes after the options. Errors are emptied first, so afterwards they hold the
        // messages of this run alone, and the status must be 0 even when a line of the log draws a
        // message.
        arguments.push_back(record);
        std::ostringstream output;
        errors.str("");
        std::istringstream no_input;
        EXPECT_EQ(run_report(arguments, no_input, output, errors), 0);
        return output.str();
    }

    // Must stay above record, whose initializer asks it for the path: members are initialized in
    // the order they are declared.
    temporary_folder folder;
    std::string record = (folder.path() / "ostrelin.txt").string();
    std::ostringstream errors;
};

TEST_F(periods, months_in_calendar_order_whatever_the_order_of_the_lines)
{
    // A car type's first purchase has no reading before it, so its distance is 0 and the cells per
    // 100 km are empty, while its price, 60 / 40, is known. Hatch's 200 km in May run from the 900
    // of the misdated line, not from the 600 of February.
    EXPECT_EQ(run({"--by", "month", "--tsv"}),
              "period\tcar_type\tpurchases\tdistance_km\tlitres\tcost\tlitres_per_100km\tcost_per_100km\tprice_per_litre\n"
              "2025-12\tSedan\t1\t0\t40\t60\t\t\t1.5\n"
              // 500 km since December's reading, 400 since February's.
              "2026-01\tSedan\t2\t900\t65\t97.5\t7.222222222222222\t10.833333333333334\t1.5\n"
              "2026-01\tHatch\t1\t0\t30\t45\t\t\t1.5\n"
              "2026-02\tSedan\t1\t600\t42\t63\t7\t10.5\t1.5\n"
              "2026-02\tHatch\t1\t400\t28\t42\t7\t10.5\t1.5\n"
              "2026-05\tHatch\t1\t200\t16\t24\t8\t12\t1.5\n");
    EXPECT_EQ(errors.str(), record + ":7: the date \"31/04/26\" is not a day of the calendar; "
                                     "this purchase is in no period\n");
}

TEST_F(periods, years_and_a_total_row_for_people)
{
    // The first fill of a car type counts in the litres but not in the average, as no distance
    // belongs to it: Hatch bought 30 + 28 + 16 = 74 litres, yet its 7.3 is (28 + 16) / 600 km. The
    // total row keeps to this too: (107 + 44) / 2100 km gives 7.2.
    EXPECT_EQ(run({"--by", "year"}),
              "car type         purchases  driven  litres    cost  L/100 km     cost   price\n"
              "                                km                            /100 km  /litre\n"
              "2025\n"
              "  Sedan                  1       0   40.00   60.00         -        -   1.500\n"
              "2026\n"
              "  Sedan                  3    1500  107.00  160.50       7.1    10.70   1.500\n"
              "  Hatch                  3     600   74.00  111.00       7.3    11.00   1.500\n"
              "  all car types          6    2100  181.00  271.50       7.2    10.79   1.500\n");
}

TEST_F(periods, a_range_starting_mid_interval_counts_the_distance_into_it)
{
    // Sedan's 1500 km are 500 + 600 + 400, and the 500 start at December's reading, which is
    // itself outside the range. The range of its averages comes from 42 litres over 600 km and 30
    // over 400.
    EXPECT_EQ(run({"--from", "2026-01-03", "--to", "2026-02-10", "--tsv"}),
              "car_type\tpurchases\tdistance_km\tlitres\tcost\tlitres_per_100km\tcost_per_100km\tprice_per_litre\t"
              "min_litres_per_100km\tmax_litres_per_100km\n"
              "Sedan\t3\t1500\t107\t160.5\t7.133333333333334\t10.7\t1.5\t7\t7.5\n"
              "Hatch\t1\t0\t30\t45\t\t\t1.5\t\t\n");
    EXPECT_EQ(run({"--from", "2026-02", "--each", "--tsv"}),
              "line\tdate\tcar_type\todometer\tlitres\tcost\tdistance_km\tlitres_per_100km\tprice_per_litre\tnote\n"
              "4\t02/02/26\tSedan\t2100\t42\t63\t600\t7\t1.5\t\n"
              "5\t20/02/26\tHatch\t600\t28\t42\t400\t7\t1.5\t\n"
              "8\t03/05/26\tHatch\t1100\t16\t24\t200\t8\t1.5\t\n");
}

std::vector<std::vector<std::string>> tsv_rows(const std::string& values)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(values);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& cells = rows.emplace_back();
        std::istringstream fields(line);
        // Empty cells between tabs are kept, so columns keep their numbers, but an empty cell at
        // the very end of a line is lost: a row without a range comes out one cell short. Check
        // the size before indexing the last column of such a row.
        for (std::string cell; std::getline(fields, cell, '\t');) {
            cells.push_back(cell);
        }
    }
    return rows;
}

// Every unit on the same litres and distances: the average and the range
// converted from litres per 100 km through the unit's factor, the range
// turned round where more is better, the columns named for the unit.
TEST_F(periods, fuel_economy_in_every_unit)
{
    struct unit_case {
        std::string option;
        std::string column;
        // Multiplies km per litre. For mpg it is litres per gallon over km per mile, about 2.352,
        // so 8 litres per 100 km are 12.5 km per litre and about 29.4 mpg.
        double factor;  // 0: litres per 100 km themselves
        // Costs over 100 of the unit's distance.
        std::string cost_column;
        double cost_factor;
    };
    const std::vector<unit_case> units{
        {"l/100km", "litres_per_100km", 0, "cost_per_100km", 1},
        {"km/l", "km_per_litre", 1, "cost_per_100km", 1},
        {"mpg", "miles_per_gallon", 3.785411784 / 1.609344, "cost_per_100mi", 1.609344},
        {"mpg-uk", "miles_per_uk_gallon", 4.54609 / 1.609344, "cost_per_100mi", 1.609344},
    };
    const auto in_litres = tsv_rows(run({"--tsv", "--from", "2026"}));
    const auto months_in_litres = tsv_rows(run({"--tsv", "--by", "month"}));
    for (const unit_case& unit : units) {
        const auto rows = tsv_rows(run({"--tsv", "--from", "2026", "--economy", unit.option}));
        EXPECT_EQ(rows[0][5], unit.column);
        EXPECT_EQ(rows[0][8], "min_" + unit.column);
        EXPECT_EQ(rows[0][9], "max_" + unit.column);
        const auto converted = [&](const std::string& litres_per_100km) {
            // The results are compared for equality, not nearness, so the order of the division
            // and the product matters: another order may round the last bit differently.
            return unit.factor == 0 ? std::stod(litres_per_100km) : 100 / std::stod(litres_per_100km) * unit.factor;
        };
        for (std::size_t row = 1; row < rows.size(); ++row) {
            SCOPED_TRACE(unit.option + " " + rows[row][0]);
            EXPECT_EQ(std::stod(rows[row][5]), converted(in_litres[row][5]));
            // Most litres means least distance per litre: a range of 7 to 7.5 litres becomes about
            // 13.3 to 14.3 km per litre, so the new minimum comes from the old maximum in column
            // 9.
            const bool turned = unit.factor != 0;
            EXPECT_EQ(std::stod(rows[row][8]), converted(in_litres[row][turned ? 9 : 8]));
            EXPECT_EQ(std::stod(rows[row][9]), converted(in_litres[row][turned ? 8 : 9]));
            EXPECT_LE(std::stod(rows[row][8]), std::stod(rows[row][9]));
            // Distances and prices stay as they are; a cost per distance
            // is over the unit's own.
            EXPECT_EQ(rows[row][2], in_litres[row][2]);
            EXPECT_EQ(rows[0][6], unit.cost_column);
            EXPECT_EQ(std::stod(rows[row][6]), std::stod(in_litres[row][6]) * unit.cost_factor);
            EXPECT_EQ(rows[row][7], in_litres[row][7]);
        }
        const auto months = tsv_rows(run({"--tsv", "--by", "month", "--economy", unit.option}));
        EXPECT_EQ(months[0][6], unit.column);
        for (std::size_t row = 1; row < months.size(); ++row) {
            // December holds just Sedan's first purchase and has no average; std::stod would throw
            // on its empty cell.
            EXPECT_EQ(months[row][6].empty(), months_in_litres[row][6].empty());
            if (!months[row][6].empty()) {
                EXPECT_EQ(std::stod(months[row][6]), converted(months_in_litres[row][6]));
            }
        }
    }
}

TEST_F(periods, without_date_options_no_date_is_read)
{
    // The log still has its 31/04/26, so a message here would mean that the date had been looked
    // at.
    run({"--tsv"});
    EXPECT_EQ(errors.str(), "");
}

// Over a generated file with rising readings: the months' litres, cost and
// distance add up to the whole file's.
TEST(period_figures, months_add_up_to_the_whole_file)
{
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> uniform(0, 1);
    const std::vector<std::string> car_types{"Sedan", "Hatch", "Ute"};
    std::vector<double> odometers{1000, 50, 73000.5};
    period_totals months(period_length::month);
    std::vector<stored_purchase> purchases;
    std::vector<std::string> dates;
    // With room for all 3000 from the start, no string moves after a purchase has been made from
    // it.
    dates.reserve(3000);
    for (std::uint64_t line = 1; line <= 3000; ++line) {
        const std::size_t car = static_cast<std::size_t>(uniform(random) * 3);
        // At least 50 km are added each time, so the readings of a car type rise throughout.
        odometers[car] += 50 + uniform(random) * 850;
        const double litres = 5 + uniform(random) * 65;
        char date[48];
        // Days stop at 28, which every month has, so each date is valid and can be dereferenced in
        // the walk below. The dates come in no order, so the months are filled in turns.
        std::snprintf(date, sizeof date, "%d/%d/%d", 1 + static_cast<int>(uniform(random) * 28),
                      1 + static_cast<int>(uniform(random) * 12), 2024 + static_cast<int>(uniform(random) * 3));
        dates.emplace_back(date);
        purchases.push_back({dates.back(), car_types[car], odometers[car], litres, litres * (1.2 + uniform(random))});
    }
    const std::unique_ptr<purchase_log> log = log_of(purchases);
    report_pass pass(*log, purchase_selection{true, false, date_order::day_first, std::nullopt, std::nullopt}, false);
    // One walk feeds both sides of the comparison: the callback puts each purchase in its month,
    // and the pass has the totals of the whole log.
    pass.walk(nullptr, [&](std::uint64_t, const stored_purchase& purchase, const purchase_figures& figures,
                           const std::optional<calendar_date>& date) { months.add(*date, purchase, figures); });
    for (std::size_t car = 0; car < pass.totals().cars().size(); ++car) {
        period_sums added;
        for (const std::int32_t month : months.periods()) {
            // A month's list is indexed by the same car number as the totals, but may end before
            // this car.
            if (car < months.cars(month).size()) {
                added.add(months.cars(month)[car]);
            }
        }
        const period_sums& whole = pass.totals().cars()[car].sums;
        EXPECT_EQ(added.purchases, whole.purchases);
        // The same amounts added in another grouping round differently, so the sums need a
        // tolerance while the counts must match exactly. Distances get a wider one because their
        // sums are larger, near 475000 km for a car against 37500 litres.
        EXPECT_NEAR(added.litres.value(), whole.litres.value(), 1e-9);
        EXPECT_NEAR(added.cost.value(), whole.cost.value(), 1e-9);
        EXPECT_NEAR(added.distance_km.value(), whole.distance_km.value(), 1e-7);
    }
}

}  // namespace
