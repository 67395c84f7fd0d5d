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
    file.first = file.end = purchases_.size();
    last_skips_.clear();
    lost_.clear();
    skips_of_file_ = 0;
    before_file_ = {skipped_lines_, look_seen_, not_held_};
}

void purchase_log::pass_over_last_file(const std::string& pattern)
{
    skipped_lines_ = before_file_.lines;
    look_seen_ = before_file_.seen;
    not_held_ = before_file_.not_held;
    file_read& file = files_.back();
    file.skips.clear();
    // Nor what reading it as a table found: no note, no refusal.
    file.summary = table_summary{};
    file.kind = export_kind::record_file;
    file.passed_over_by = pattern;
    if (first_converted_.line_number != 0 && places_.file_of(first_converted_.line_number) == files_.size() - 1) {
        first_converted_ = converted_word{};
    }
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
    if (purchases_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    held_purchase& held = purchases_.emplace_back();
    held.line_number = line_number;
    const std::string_view car_type =
        words_ != nullptr ? words_->as_utf8(purchase.car_type, converted_car_type_) : purchase.car_type;
    const std::string_view date = words_ != nullptr ? words_->as_utf8(purchase.date, converted_date_) : purchase.date;
    if (first_converted_.line_number == 0 && (car_type.data() != purchase.car_type.data() || date.data() != purchase.date.data())) {
        first_converted_ = {line_number, std::string(car_type.data() != purchase.car_type.data() ? car_type : date)};
    }
    held.spelling = spelling_of(car_type);
    held.date = dates_.hold(date);
    held.hold(0, purchase.odometer, purchase.exact_odometer);
    held.hold(1, purchase.fuel_quantity, purchase.exact_fuel_quantity);
    held.hold(2, purchase.total_cost, purchase.exact_total_cost);
    held.fill = purchase.fill;
    held.by_weight = purchase.by_weight;
    held.form = purchase.form;
    held.cost_known = purchase.cost_known;
    held.fuel_known = purchase.fuel_known;
    held.excluded_distance = static_cast<float>(purchase.excluded_distance);
    files_.back().end = purchases_.size();
}

void purchase_log::purchase_lost(std::uint64_t line_number, std::string_view car_type, std::string_view date)
{
    lost_.push_back({line_number, std::string(car_type), std::string(date)});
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

std::unique_ptr<purchase_log> purchase_log::log_for_part() const
{
    std::unique_ptr<code_page_words> words = words_ != nullptr ? words_->another() : nullptr;
    if (words_ != nullptr && !words) {
        return nullptr;
    }
    // Of the lines a part names, those of a look that one hint explains may
    // be the run's second of their look, and then not named: beside the
    // first `skips_named_` of those it names, the part holds one of each
    // such look.
    constexpr std::uint64_t more = skipped_looks - 1;
    const std::uint64_t named = skips_named_ > std::numeric_limits<std::uint64_t>::max() - more
                                    ? std::numeric_limits<std::uint64_t>::max()
                                    : skips_named_ + more;
    auto part = std::make_unique<purchase_log>(words.get(), named, names_alike_);
    part->own_words_ = std::move(words);
    part->begin_file(files_.back().path, export_kind::record_file, 0);
    return part;
}

void purchase_log::take_part(purchase_log& part, std::uint64_t lines_before)
{
    // The part's car types are new here in the order they first appear in
    // it, as they would be read here.
    std::vector<std::uint32_t> spellings(part.spellings_.size());
    for (std::size_t index = 0; index < spellings.size(); ++index) {
        spellings[index] = spelling_of(part.spellings_[index]);
    }
    purchases_.append(std::move(part.purchases_), [&](held_purchase& each) {
        each.line_number += lines_before;
        each.spelling = spellings[each.spelling];
    });
    if (purchases_.size() > std::numeric_limits<std::uint32_t>::max()) {
        purchases_.resize(std::numeric_limits<std::uint32_t>::max());
    }
    dates_.take_over(std::move(part.dates_));
    if (first_converted_.line_number == 0 && part.first_converted_.line_number != 0) {
        first_converted_ = {part.first_converted_.line_number + lines_before, std::move(part.first_converted_.word)};
    }
    files_.back().end = purchases_.size();
    const file_read& read = part.files_.back();
    for (const skipped_line& each : read.skips) {
        skipped(each.line_number + lines_before, each.reason, each.look);
    }
    skipped_lines_ += part.skipped_lines_ - read.skips.size();
    for (std::size_t look = 0; look < skipped_looks; ++look) {
        not_held_[look] += part.not_held_[look];
    }
}

void purchase_log::end_file(const table_summary& summary, date_order dates, bool dates_given,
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
    if (file.kind == export_kind::record_file) {
        mark_purchases_after_lost_rows(file, nullptr, date_order::day_first);
        if (prove_month_first) {
            file.dates_proof = order_proven(file, date_order::month_first);
            file.dates = file.dates_proof ? date_order::month_first : dates;
        }
        return;
    }
    // A table's dates as typed are read in its app's (or its sheet's)
    // order, unless --dates says otherwise or its dates prove the other
    // order (a spreadsheet saved the file again in its own); each then
    // holds its day as ISO 8601 writes it, as the exports that write so do.
    date_order order = dates_given ? dates : summary.dates;
    if (summary.dates_as_typed && !dates_given) {
        const date_order other = order == date_order::day_first ? date_order::month_first : date_order::day_first;
        file.dates_proof = order_proven(file, other);
        order = file.dates_proof ? other : order;
    }
    file.dates = order;
    // Each purchase's day: one whose date is no day stays after the one
    // before it in time.
    std::vector<std::int32_t> days(file.end - file.first);
    std::int32_t last_day = std::numeric_limits<std::int32_t>::min();
    for (std::size_t step = 0; step < days.size(); ++step) {
        const std::size_t index = file.newest_first ? file.end - 1 - step : file.first + step;
        held_purchase& each = purchases_[index];
        const date_reading reading = read_date(each.date, order);
        if (reading.problem == date_problem::none) {
            if (summary.dates_as_typed && !has_iso_day_form(each.date)) {
                each.date = dates_.replace(each.date, iso_date_text(reading.date));
            }
            last_day = reading.date.key();
        }
        days[index - file.first] = last_day;
    }
    put_in_date_order(file, days);
    mark_purchases_after_lost_rows(file, &days, order);
    make_readings(file);
}

std::optional<date_order_proof> purchase_log::order_proven(const file_read& file, date_order order) const
{
    // Up to the first date that reads only in the other order: a file in
    // that order says so within its first weeks.
    const date_order other = order == date_order::day_first ? date_order::month_first : date_order::day_first;
    std::optional<date_order_proof> proof;
    std::int32_t proof_day = 0;
    std::uint64_t proof_line = 0;
    for (std::size_t index = file.first; index < file.end; ++index) {
        const held_purchase& held = this->held(index);
        const date_reading reading = read_date(held.date, order);
        const bool reads_so = reading.problem == date_problem::none;
        const bool reads_otherwise = read_date(held.date, other).problem == date_problem::none;
        if (reads_otherwise && !reads_so) {
            return std::nullopt;
        }
        // Of a table, whose rows may be in any order, the proof of the
        // latest day, as in any order the file has the same one.
        const std::int32_t day = reads_so ? reading.date.key() : 0;
        if (reads_so && !reads_otherwise &&
            (!proof || (file.kind != export_kind::record_file &&
                        (day > proof_day || (day == proof_day && held.line_number < proof_line))))) {
            proof = date_order_proof{order, places_.line_in_file(held.line_number), std::string(held.date)};
            proof_day = day;
            proof_line = held.line_number;
        }
    }
    return proof;
}
