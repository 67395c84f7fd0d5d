// The log gives back what was read, and names the lines that are no
// purchase as one reader would.
#include "held_log.hpp"
#include "reading/purchase_log.hpp"
#include "record_format/number_text_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Of a file's skipped lines the first few are held, and of a file its reader
// lists newest first the last few, in the order shown; the rest are counted.
TEST(purchase_log, holds_the_skipped_lines_it_names_and_counts_the_rest)
{
    purchase_log log(nullptr, 2, false);
    log.begin_file("a.txt", export_kind::record_file, 0);
    for (std::uint64_t line = 1; line <= 5; ++line) {
        log.skipped(line, "why", skipped_look::as_it_is);
    }
    log.end_file({}, date_order::day_first, false, false);
    table_summary newest_first;
    newest_first.newest_first = true;
    log.begin_file("fuelups.csv", export_kind::fuelly_web, 5);
    for (std::uint64_t line = 6; line <= 10; ++line) {
        log.skipped(line, "why", skipped_look::as_it_is);
    }
    log.end_file(newest_first, date_order::day_first, false, false);
    const auto lines_of = [](const purchase_log::file_read& file) {
        std::vector<std::uint64_t> lines;
        for (const purchase_log::skipped_line& each : file.skips) {
            lines.push_back(each.line_number);
        }
        return lines;
    };
    EXPECT_EQ(lines_of(log.files()[0]), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(lines_of(log.files()[1]), (std::vector<std::uint64_t>{10, 9}));
    EXPECT_EQ(log.skipped_lines(), 10U);
    EXPECT_EQ(log.skips_not_held(skipped_look::as_it_is), 6U);
}

// A record file whose dates read only month first somewhere, and nowhere
// only day first, is read month first; the first such date proves it.
TEST(purchase_log, proves_a_file_month_first_by_its_dates)
{
    const auto proof_of = [](const std::vector<std::string>& dates) {
        std::string text;
        for (const std::string& date : dates) {
            text += date + "\tSedan\t1000\t40\t60\n";
        }
        auto log = std::make_unique<purchase_log>(nullptr, 100, false);
        log->begin_file("log", export_kind::record_file, 0);
        std::istringstream input(text);
        read_purchases(input, 64, *log);
        log->end_file({}, date_order::day_first, false, true);
        const purchase_log::file_read& file = log->files()[0];
        return file.dates_proof ? std::to_string(file.dates_proof->line) + " " + file.dates_proof->date : "none";
    };
    EXPECT_EQ(proof_of({"01/02/26", "12/31/26", "01/05/27"}), "2 12/31/26");
    EXPECT_EQ(proof_of({"01/02/26", "12/31/26", "31/12/26"}), "none");
    EXPECT_EQ(proof_of({"01/02/26", "03/04/26"}), "none");
}

// An export's dates as typed are read in its app's order, or in --dates'
// order, or in the one its dates prove (a spreadsheet saved it again), never
// some one way and some the other; each is then held as ISO 8601 writes it,
// and one that is no day so stays as typed.
TEST(purchase_log, reads_an_exports_dates_in_one_order_and_holds_them_as_iso)
{
    struct row {
        std::vector<std::string> dates;
        date_order app_order;
        bool dates_given;
        date_order given;
        std::string held;  // the dates held, then the order read and what proved it
    };
    const std::vector<row> rows{
        {{"3/14/14", "4/2/14"}, date_order::month_first, false, {}, "2014-03-14 2014-04-02 mdy"},
        {{"26/12/2020", "2/1/2021"}, date_order::month_first, false, {}, "2020-12-26 2021-01-02 dmy 1 26/12/2020"},
        {{"26/12/2020", "12/31/2020"}, date_order::month_first, false, {}, "26/12/2020 2020-12-31 mdy"},
        {{"3/4/14", "5/6/14"}, date_order::month_first, true, date_order::day_first, "2014-04-03 2014-06-05 dmy"},
        {{"2023-2-3", "no date"}, date_order::day_first, false, {}, "2023-02-03 no date dmy"},
    };
    for (const row& each : rows) {
        purchase_log log(nullptr, 100, false);
        log.begin_file("fuelups.csv", export_kind::fuelly_web, 0);
        std::uint64_t line = 0;
        for (const std::string& date : each.dates) {
            stored_purchase purchase;
            purchase.date = date;
            purchase.car_type = "Civic";
            purchase.fuel_quantity = 40;
            log.purchase(++line, purchase);
        }
        table_summary summary;
        summary.dates = each.app_order;
        summary.dates_as_typed = true;
        log.end_file(summary, each.given, each.dates_given, false);
        std::string held;
        for (std::size_t index = 0; index < log.size(); ++index) {
            held += std::string(log.held(index).date) + " ";
        }
        const purchase_log::file_read& file = log.files()[0];
        held += file.dates == date_order::day_first ? "dmy" : "mdy";
        if (file.dates_proof) {
            held += " " + std::to_string(file.dates_proof->line) + " " + file.dates_proof->date;
        }
        EXPECT_EQ(held, each.held) << each.dates[0];
    }
}

}  // namespace
