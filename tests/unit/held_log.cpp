/*
 * Builds purchase logs in memory for tests, from ready purchases or from the text of a record
 * file. Both ways open one file, hand over its purchases and then close it; the order of day and
 * month is passed only at the close, after the purchases are in.
 */
#include "held_log.hpp"

#include "writing/line_problems.hpp"

#include <sstream>

std::unique_ptr<purchase_log> log_of(const std::vector<stored_purchase>& purchases, date_order dates,
                                     const std::string& name)
{
    auto log = std::make_unique<purchase_log>(nullptr, line_problems::usually_named, false);
    log->begin_file(name, export_kind::record_file, 0);
    std::uint64_t line = 0;
    for (const stored_purchase& purchase : purchases) {
        log->purchase(++line, purchase);
    }
    log->end_file({}, dates, false, false);
    return log;
}

std::unique_ptr<purchase_log> log_of_text(const std::string& text, const std::string& name)
{
    auto log = std::make_unique<purchase_log>(nullptr, line_problems::usually_named, false);
    log->begin_file(name, export_kind::record_file, 0);
    std::istringstream input(text);
    read_purchases(input, 64, *log);
    log->end_file({}, date_order::day_first, false, false);
    return log;
}
