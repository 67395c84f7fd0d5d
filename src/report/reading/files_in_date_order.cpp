// Several files of one car named out of the order of their dates
// (`fuel_report 2014.txt 2013.txt`) are one log: taken as named, the car's
// readings would fall from one file to the next. Where a car type runs
// through several files, every file holds a day read and no file's days
// overlap another's, the files are taken in the order of their days; in
// every other case, as named, the order nothing proves otherwise.
#include "reading/purchase_log.hpp"
#include "slip_rules/letter_case.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>

std::vector<purchase_log::file_span> purchase_log::take_files_in_date_order()
{
    if (files_.size() < 2) {
        return {};
    }
    std::vector<file_span> spans;
    // The file each car type was first seen in, by its key, and whether
    // any was seen in another too.
    std::unordered_map<std::string, std::size_t> file_of_car;
    bool shared = false;
    for (std::size_t file = 0; file < files_.size(); ++file) {
        const file_read& each = files_[file];
        std::optional<file_span> span;
        for (std::size_t index = each.first; index < each.end; ++index) {
            const held_purchase& purchase = held(index);
            const auto [seen, added] = file_of_car.emplace(car_type_key(spellings_[purchase.spelling]), file);
            shared = shared || (!added && seen->second != file);
            const date_reading date = ::read_date(purchase.date, each.dates);
            if (date.problem != date_problem::none) {
                continue;
            }
            if (!span) {
                span = file_span{file, date.date, date.date};
            } else {
                span->first = date.date.key() < span->first.key() ? date.date : span->first;
                span->last = date.date.key() > span->last.key() ? date.date : span->last;
            }
        }
        if (!span) {
            return {};  // a file of no day read has no place in time
        }
        spans.push_back(*span);
    }
    if (!shared) {
        return {};
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const file_span& one, const file_span& other) { return one.first.key() < other.first.key(); });
    for (std::size_t at = 1; at < spans.size(); ++at) {
        if (spans[at - 1].last.key() > spans[at].first.key()) {
            return {};
        }
    }
    const bool as_named = std::is_sorted(spans.begin(), spans.end(),
                                         [](const file_span& one, const file_span& other) { return one.file < other.file; });
    if (as_named) {
        return {};
    }
    order_.clear();
    for (const file_span& span : spans) {
        order_.push_back(span.file);
    }
    return spans;
}
