// The log holds what was read compactly; what it gives back must be what
// was read, byte for byte and bit for bit.
#include "held_log.hpp"
#include "reading/held_purchase.hpp"
#include "reading/purchase_log.hpp"
#include "reading/typed_date.hpp"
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

bool same_reading(const date_reading& one, const date_reading& other)
{
    return one.problem == other.problem &&
           (one.problem == date_problem::unknown_form || one.date.key() == other.date.key());
}

// A date held gives back its text, and reads in either order as its text
// does: dates of three runs (held as their runs) and any other text (held
// in the pool).
TEST(typed_date, gives_back_the_text_and_reads_as_it)
{
    std::mt19937_64 random(20270103);
    const std::string alphabet = "0123456789/.-/ x";
    std::vector<std::string> texts{"", "13/09/15", "2026-01-10", "1/2/2026", "31.12.1999", "02-29-2024",
                                   "0005/0/00", "12345/1/1", "13/09", "13/09/15/1", "yesterday", "9/9/99"};
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        const auto length = static_cast<std::size_t>(random() % 12);
        for (std::size_t index = 0; index < length; ++index) {
            text += alphabet[static_cast<std::size_t>(random() % alphabet.size())];
        }
        texts.push_back(text);
    }
    std::string pool;
    std::vector<typed_date> held;
    held.reserve(texts.size());
    for (const std::string& text : texts) {
        held.push_back(typed_date::of(text, pool));
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        std::string buffer;
        ASSERT_EQ(held[index].text(pool, buffer), texts[index]);
        for (const date_order order : {date_order::day_first, date_order::month_first}) {
            ASSERT_TRUE(same_reading(held[index].read(order, pool), read_date(texts[index], order))) << texts[index];
        }
    }
}

// A number held gives back the double read, to the bit, and its exact
// decimal where it has one.
TEST(held_purchase, gives_back_each_number_as_read)
{
    std::mt19937_64 random(20270104);
    std::vector<std::string> texts{"0", "-0", "-0.00", "870.5", "55.20", "1e5", "123456789012345.678",
                                   "12345678901234567.8", "0.000000000000000001", "1.79769e+308", "4.9e-324"};
    for (int round = 0; round < 50'000; ++round) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 19);
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int index = 0; index < digits; ++index) {
            text += index == point ? "." : "";
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 5 == 0) {
            text += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double value = 0;
        exact_decimal exact;
        ASSERT_TRUE(read_complete_number(text, value, &exact)) << text;
        held_purchase held;
        held.hold(1, value, exact);
        const double back = held.value(1);
        std::uint64_t back_bits = 0;
        std::uint64_t value_bits = 0;
        std::memcpy(&back_bits, &back, sizeof back);
        std::memcpy(&value_bits, &value, sizeof value);
        ASSERT_EQ(back_bits, value_bits) << text;
        const exact_decimal exact_back = held.exact(1);
        if (exact_back.held) {
            ASSERT_TRUE(exact.held) << text;
            ASSERT_EQ(exact_back.units, exact.units) << text;
            ASSERT_EQ(exact_back.scale, exact.scale) << text;
        }
        // Held exactly wherever the decimal gives back the double.
        ASSERT_EQ(exact_back.held, exact.held && nearest_double(exact) == value) << text;
    }
}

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
        std::string buffer;
        for (std::size_t index = 0; index < log.size(); ++index) {
            held += std::string(log.date_text(log.held(index), buffer)) + " ";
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
