// What the recorder tells of a purchase just stored, from the end of the
// record file: a car type steady at 7 litres per 100 km, 35 litres every
// 500 km at 1.50 a litre, then the purchase of each case.
#include "record_format/record_line.hpp"
#include "record_format/text_encoding.hpp"
#include "recorder/slip_warning.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

purchase_entry purchase(double odometer, double litres, double cost, std::string car_type = "Sedan")
{
    return {"01/02/26", std::move(car_type), odometer, litres, cost};
}

std::string steady_log(int count)
{
    std::string log;
    for (int index = 0; index < count; ++index) {
        log += record_line(purchase(10000 + 500 * index, 35, 52.5));
        // Another car type's lines between count for nothing.
        log += record_line(purchase(3000 + 400 * index, 80, 40, "Van"));
    }
    return log;
}

struct warning_case {
    const char* name;
    std::string before;
    purchase_entry stored;
    // What the warning starts with after "Check the last line of …: ",
    // or empty for none.
    std::string told;
    // The reading as typed, where it matters.
    std::string typed_odometer = {};
};

class slip_warnings : public testing::TestWithParam<warning_case> {};

TEST_P(slip_warnings, name_what_looks_wrong_and_the_line_to_mend)
{
    const warning_case& each = GetParam();
    temporary_folder folder;
    const std::string record = (folder.path() / "ostrelin.txt").string();
    write_file(record, each.before + record_line(each.stored));
    const std::string warning = slip_warning(each.stored, record, each.typed_odometer);
    if (each.told.empty()) {
        EXPECT_EQ(warning, "");
        return;
    }
    const std::string start = "Check the last line of " + record + ": ";
    ASSERT_EQ(warning.rfind(start, 0), 0U) << warning;
    EXPECT_EQ(warning.substr(start.size(), each.told.size()), each.told) << warning;
}

const std::vector<warning_case> warning_cases{
    {"a_usual_purchase", steady_log(6), purchase(13000, 36.1, 54.15), ""},
    {"the_first_purchase_of_a_car_type", "", purchase(13000, 35, 52.5), ""},
    {"a_reading_below_the_previous", steady_log(6), purchase(1300, 35, 52.5),
     "the odometer reading 1300 is not above Sedan's previous one (01/02/26, 12500 km, 35 litres, cost 52.5)"},
    {"the_previous_purchase_again", steady_log(6), purchase(12500, 35, 52.5),
     "it is the same purchase as Sedan's previous one"},
    {"litres_with_a_digit_too_many", steady_log(6), purchase(13000, 350, 525),
     "350 litres over the 500 km since Sedan's previous purchase (01/02/26, 12500 km, 35 litres, cost 52.5) make "
     "70.0 litres per 100 km, far above its usual 7.0"},
    {"a_fill_not_recorded", steady_log(6), purchase(13500, 35, 52.5),
     "35 litres over the 1000 km since Sedan's previous purchase (01/02/26, 12500 km, 35 litres, cost 52.5) make "
     "3.5 litres per 100 km, far below its usual 7.0"},
    {"a_cost_without_its_point", steady_log(6), purchase(13000, 35, 5250),
     "its price per litre, 150.00, is far from Sedan's usual 1.50: the cost 5250 looks like 52.5 (the previous "
     "purchase"},
    // Litres next to none make a price past any number, said so.
    {"litres_next_to_none", steady_log(6), purchase(13000, 1e-320, 52.5),
     "its price per litre, too large to count, is far from Sedan's usual 1.50"},
    // Too few to know what is usual: only the reading is judged.
    {"few_earlier_purchases", steady_log(3), purchase(11500, 350, 5250), ""},
    // A point for thousands, as much of Europe writes a reading.
    {"a_reading_typed_with_a_point_for_thousands", steady_log(6), purchase(12.8, 35, 52.5),
     "12.800 was stored as 12.8 km; for twelve thousand eight hundred, type 12800", "12.800"},
    {"a_large_reading_so", steady_log(6), purchase(1.006, 35, 52.5),
     "1.006 was stored as 1.006 km; for one thousand six, type 1006", "1.006"},
    // Not so where the reading is as far as the previous one: its point
    // is a decimal point.
    {"three_decimals_near_the_previous", steady_log(6), purchase(13000.125, 35, 52.5), "", "13000.125"},
    // A car type new to the file, alike to one in it: typed another way?
    {"a_car_type_typed_another_way", steady_log(6), purchase(13000, 35, 52.5, "Sedna"),
     "Sedna, a new car type? earlier purchases are of Sedan; mend that line"},
    {"a_car_type_new_and_unlike", steady_log(6), purchase(13000, 35, 52.5, "Hatch"), ""},
    {"a_car_type_alike_but_known_long_ago",
     record_line(purchase(9000, 35, 52.5, "Sedna")) + std::string(40000, '\n') + steady_log(6),
     purchase(13000, 35, 52.5, "Sedna"), ""},
    // Beyond the last few kilobytes nothing is looked at.
    {"earlier_purchases_far_back", steady_log(6) + std::string(40000, '\n'), purchase(1300, 35, 52.5), ""},
};

INSTANTIATE_TEST_SUITE_P(stored, slip_warnings, testing::ValuesIn(warning_cases),
                         [](const testing::TestParamInfo<warning_case>& each) { return std::string(each.param.name); });

// A record file Notepad saved as "Unicode" is looked at as the same text,
// from wherever its last kilobytes start.
TEST(slip_warning, reads_the_end_of_a_file_in_utf16)
{
    temporary_folder folder;
    const std::string record = (folder.path() / "ostrelin.txt").string();
    const purchase_entry stored = purchase(1300, 35, 52.5);
    for (const bool big_endian : {false, true}) {
        for (const std::size_t padding : {0U, 10000U}) {
            const std::string text = std::string(padding, '\n') + steady_log(30) + record_line(stored);
            write_file(record, (big_endian ? "\xFE\xFF" : "\xFF\xFE") + utf16_of_utf8(text, big_endian));
            EXPECT_NE(slip_warning(stored, record).find("is not above Sedan's previous one"), std::string::npos)
                << (big_endian ? "big endian, " : "little endian, ") << padding << " line ends before";
        }
    }
}

}  // namespace
