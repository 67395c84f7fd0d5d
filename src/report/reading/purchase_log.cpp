#include "reading/purchase_log.hpp"

#include <algorithm>
#include <limits>
#include <utility>

purchase_log::purchase_log(const code_page_words* words, std::uint64_t skips_named, bool names_alike)
    : words_(words), skips_named_(skips_named), names_alike_(names_alike)
{
}

void purchase_log::begin_file(std::string path, export_kind kind, std::uint64_t lines_before)
{
    places_.add_file(path, lines_before);
    file_read& file = files_.emplace_back();
    file.path = std::move(path);
    file.kind = kind;
    file.first = file.end = size_;
    last_skips_.clear();
    lost_.clear();
    skips_of_file_ = 0;
}

std::uint32_t purchase_log::spelling_of(std::string_view car_type)
{
    if (const auto found = spelling_index_.find(car_type); found != spelling_index_.end()) {
        return found->second;
    }
    const auto index = static_cast<std::uint32_t>(spellings_.size());
    const std::string& name = spellings_.emplace_back(car_type);
    spelling_index_.emplace(name, index);
    return index;
}

void purchase_log::purchase(std::uint64_t line_number, const stored_purchase& purchase)
{
    // Past what an index can count no more are held: a file of over four
    // billion purchases is not a log.
    if (size_ >= std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    if (size_ % chunk == 0) {
        chunks_.emplace_back().reserve(chunk);
    }
    held_purchase& held = chunks_.back().emplace_back();
    ++size_;
    held.line_number = line_number;
    const std::string_view car_type =
        words_ != nullptr ? words_->as_utf8(purchase.car_type, converted_car_type_) : purchase.car_type;
    const std::string_view date = words_ != nullptr ? words_->as_utf8(purchase.date, converted_date_) : purchase.date;
    held.spelling = spelling_of(car_type);
    held.date = typed_date::of(date, date_pool_);
    held.hold(0, purchase.odometer, purchase.exact_odometer);
    held.hold(1, purchase.fuel_quantity, purchase.exact_fuel_quantity);
    held.hold(2, purchase.total_cost, purchase.exact_total_cost);
    held.fill = purchase.fill;
    held.by_weight = purchase.by_weight;
    files_.back().end = size_;
}

void purchase_log::purchase_lost(std::uint64_t line_number, std::string_view car_type)
{
    lost_.emplace_back(line_number, car_type);
}

void purchase_log::mark_purchases_after_lost_rows(const file_read& file)
{
    // The next purchase in time of each lost row's car: after it in the
    // file, or before it in a file listed newest first.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> lost;
    for (const auto& [line, car_type] : lost_) {
        if (const auto found = spelling_index_.find(car_type); found != spelling_index_.end()) {
            lost.emplace_back(line, found->second);
        }
    }
    lost_.clear();
    if (lost.empty()) {
        return;
    }
    std::vector<bool> after_gap(spellings_.size(), false);
    const std::size_t count = file.end - file.first;
    std::size_t next_lost = file.newest_first ? lost.size() : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = file.newest_first ? file.end - 1 - step : file.first + step;
        held_purchase& each = chunks_[index / chunk][index % chunk];
        if (file.newest_first) {
            for (; next_lost > 0 && lost[next_lost - 1].first > each.line_number; --next_lost) {
                after_gap[lost[next_lost - 1].second] = true;
            }
        } else {
            for (; next_lost < lost.size() && lost[next_lost].first < each.line_number; ++next_lost) {
                after_gap[lost[next_lost].second] = true;
            }
        }
        if (after_gap[each.spelling]) {
            after_gap[each.spelling] = false;
            each.fill = fill_mark::after_missed;
        }
    }
}

void purchase_log::skipped(std::uint64_t line_number, const std::string& reason, skipped_look look)
{
    ++skipped_lines_;
    const auto kind = static_cast<std::size_t>(look);
    // After the first, lines of a look that one hint explains are named by
    // its hint.
    if (look != skipped_look::as_it_is && look_seen_[kind] && !names_alike_) {
        ++not_held_[kind];
        return;
    }
    look_seen_[kind] = true;
    file_read& file = files_.back();
    skipped_line each{line_number, reason, look};
    ++skips_of_file_;
    if (file.kind != export_kind::record_file && skips_named_ > 0) {
        // The last few, in case the file turns out newest first.
        if (last_skips_.size() < skips_named_) {
            last_skips_.push_back(each);
        } else {
            last_skips_[static_cast<std::size_t>((skips_of_file_ - 1) % skips_named_)] = each;
        }
    }
    if (file.skips.size() < skips_named_) {
        file.skips.push_back(std::move(each));
    } else {
        ++not_held_[kind];
    }
}

void purchase_log::end_file(const export_summary& summary, date_order dates, bool dates_given,
                            bool prove_month_first)
{
    file_read& file = files_.back();
    file.summary = summary;
    file.newest_first = summary.newest_first;
    file.dates = dates;
    if (file.newest_first && skips_of_file_ > file.skips.size()) {
        // The last skipped lines are shown first: those are held instead.
        for (const skipped_line& each : file.skips) {
            ++not_held_[static_cast<std::size_t>(each.look)];
        }
        const std::size_t start = static_cast<std::size_t>(skips_of_file_ % last_skips_.size());
        std::rotate(last_skips_.begin(), last_skips_.begin() + static_cast<std::ptrdiff_t>(start), last_skips_.end());
        for (const skipped_line& each : last_skips_) {
            --not_held_[static_cast<std::size_t>(each.look)];
        }
        file.skips = std::move(last_skips_);
    }
    if (file.newest_first) {
        std::reverse(file.skips.begin(), file.skips.end());
    }
    last_skips_ = {};
    mark_purchases_after_lost_rows(file);
    if (file.kind == export_kind::record_file) {
        if (prove_month_first) {
            file.dates_proof = order_proven(file, date_order::month_first);
            file.dates = file.dates_proof ? date_order::month_first : dates;
        }
        return;
    }
    if (summary.dates_as_typed) {
        // An export's dates as typed are read in its app's order, unless
        // --dates says otherwise or its dates prove the other order (a
        // spreadsheet saved the file again in its own); each then holds
        // its day as ISO 8601 writes it, as the exports that write so do.
        date_order order = dates_given ? dates : summary.dates;
        const date_order other = order == date_order::day_first ? date_order::month_first : date_order::day_first;
        if (!dates_given) {
            file.dates_proof = order_proven(file, other);
            order = file.dates_proof ? other : order;
        }
        file.dates = order;
        // Each purchase's day, where the rows of a sheet may be in no order:
        // one whose date is no day stays after the one before it.
        std::vector<std::int32_t> days;
        if (file.kind == export_kind::sheet) {
            days.reserve(file.end - file.first);
        }
        std::int32_t last_day = std::numeric_limits<std::int32_t>::min();
        for (std::size_t index = file.first; index < file.end; ++index) {
            held_purchase& each = chunks_[index / chunk][index % chunk];
            const date_reading reading = read_date(each, order);
            if (reading.problem == date_problem::none) {
                each.date = typed_date::of(iso_date_text(reading.date), date_pool_);
                last_day = reading.date.key();
            }
            if (file.kind == export_kind::sheet) {
                days.push_back(last_day);
            }
        }
        if (file.kind == export_kind::sheet) {
            put_in_date_order(file, days);
        }
    }
}

void purchase_log::put_in_date_order(file_read& file, const std::vector<std::int32_t>& days)
{
    if (std::is_sorted(days.begin(), days.end()) || std::is_sorted(days.rbegin(), days.rend())) {
        return;
    }
    // A sheet in no order is taken in the order of its dates.
    std::vector<std::size_t> order(days.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&days](std::size_t one, std::size_t other) { return days[one] < days[other]; });
    std::vector<held_purchase> sorted;
    sorted.reserve(order.size());
    for (const std::size_t index : order) {
        sorted.push_back(held(file.first + index));
    }
    for (std::size_t index = file.first; index < file.end; ++index) {
        chunks_[index / chunk][index % chunk] = sorted[index - file.first];
    }
    file.newest_first = false;
}

std::optional<date_order_proof> purchase_log::order_proven(const file_read& file, date_order order) const
{
    // Up to the first date that reads only in the other order: a file in
    // that order says so within its first weeks.
    const date_order other = order == date_order::day_first ? date_order::month_first : date_order::day_first;
    std::optional<date_order_proof> proof;
    for (std::size_t index = file.first; index < file.end; ++index) {
        const held_purchase& held = this->held(index);
        const bool reads_so = read_date(held, order).problem == date_problem::none;
        const bool reads_otherwise = read_date(held, other).problem == date_problem::none;
        if (reads_otherwise && !reads_so) {
            return std::nullopt;
        }
        if (reads_so && !reads_otherwise && !proof) {
            std::string buffer;
            proof = date_order_proof{order, places_.line_in_file(held.line_number),
                                     std::string(date_text(held, buffer))};
        }
    }
    return proof;
}

stored_purchase purchase_log::purchase(std::size_t index, std::string& date_buffer) const
{
    const held_purchase& held = this->held(index);
    return held.purchase(date_text(held, date_buffer), spellings_[held.spelling]);
}
