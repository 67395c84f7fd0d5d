#pragma once

#include "reading/code_page_words.hpp"
#include "reading/held_purchase.hpp"
#include "reading/purchase_chunks.hpp"
#include "reading/held_texts.hpp"
#include "reading/date_order_proof.hpp"
#include "reading/tables/table_reading.hpp"
#include "reading/purchase_reading.hpp"
#include "reading/record_places.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every purchase of a run's record files and tables, held once they are
// read, so the figures can judge each car type's purchases with those on
// both sides of each, and every output is written from what is held: each
// purchase as a plain struct, each car type's name once. Lines that are no
// purchase are not held, only the first few to name (and, of a file its
// reader lists newest first, the last few) and how many there are, so a
// file of garbage costs no memory. Filled by the readers as they read.
class purchase_log final : public purchase_visitor {
public:
    // A line that is no purchase, and why.
    struct skipped_line {
        std::uint64_t line_number = 0;
        std::string reason;
        skipped_look look = skipped_look::as_it_is;
    };
    // A file read, in the order read.
    struct file_read {
        std::string path;
        export_kind kind = export_kind::record_file;
        // Its purchases, by index.
        std::size_t first = 0;
        std::size_t end = 0;
        // Shown and judged last purchase first: an export listing the
        // newest first, read oldest first.
        bool newest_first = false;
        // The order its dates are read in, and what proved that order where
        // its dates did.
        date_order dates = date_order::day_first;
        std::optional<date_order_proof> dates_proof;
        // Of its skipped lines, those held, in the order shown.
        std::vector<skipped_line> skips;
        // What reading an export found beside its purchases.
        table_summary summary;
        // Where a pattern matched it but it holds no purchase: the pattern;
        // its lines are then neither named nor counted.
        std::string passed_over_by;
    };

    // The reading a car's trips are summed from in a sheet of trips, in the
    // sheet's units (--trips-from): of the car named, or of every car where
    // none is.
    struct trip_start {
        std::string car;
        double reading = 0;
        exact_decimal exact = exact_decimal::zero();
    };
    void set_trip_starts(std::vector<trip_start> starts) { trip_starts_ = std::move(starts); }

    // With `words`, car types and dates that are not UTF-8 are held as the
    // code page reads them. Of the skipped lines, the first `skips_named`
    // are held (of those of a look that one hint names, such as commas and
    // no tab, only the first, unless `names_alike`).
    purchase_log(const code_page_words* words, std::uint64_t skips_named, bool names_alike);

    // Reading one file: its lines are numbered after `lines_before`.
    void begin_file(std::string path, export_kind kind, std::uint64_t lines_before);
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override;
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look look) override;
    void purchase_lost(std::uint64_t line_number, std::string_view car_type, std::string_view date) override;
    // A log of its own for a part of the record file being read, cut at a
    // line's start, its lines numbered from the part's first: it holds a
    // few more skipped lines than this one names, so that once taken here
    // by take_part, in the order of the parts, this log holds and counts
    // what it would have reading the lines itself. None where words are
    // read in a code page that no second converter can be opened for.
    std::unique_ptr<purchase_log> log_for_part() const;
    void take_part(purchase_log& part, std::uint64_t lines_before);
    // The file read: an export's `summary`, and the order its dates are
    // read in: a record file's in `dates`, or month first where
    // `prove_month_first` and its dates prove it; an export's dates as typed
    // in `dates` where `dates_given`, else in its app's order or the one its
    // dates prove, each held then as ISO 8601 writes it.
    void end_file(const table_summary& summary, date_order dates, bool dates_given, bool prove_month_first);

    const std::vector<file_read>& files() const { return files_; }
    // The last file read, which holds no purchase, is passed over: as if
    // no line of it had been read, as `pattern` matched it.
    void pass_over_last_file(const std::string& pattern);
    // Once all are read: where the files were named out of the order of
    // their dates, takes them in that order (see files_in_date_order.cpp);
    // the files in the order taken, by their index, where it changed.
    struct file_span {
        std::size_t file = 0;
        calendar_date first;
        calendar_date last;
    };
    std::vector<file_span> take_files_in_date_order();
    const record_places& places() const { return places_; }
    std::size_t size() const { return purchases_.size(); }
    const held_purchase& held(std::size_t index) const { return purchases_[index]; }
    std::string_view spelling(std::size_t index) const { return spellings_[index]; }
    std::size_t spellings() const { return spellings_.size(); }
    // A purchase as read.
    stored_purchase purchase(std::size_t index) const
    {
        const held_purchase& each = purchases_[index];
        return each.purchase(each.date, spellings_[each.spelling]);
    }

    // File by file in the order taken, calls `file` with the file, then
    // `purchase` with the index of each of its purchases and `skip` with
    // each skipped line held, in the order shown: by line, or of a file
    // listed newest first, last line first.
    template <typename File, typename Purchase, typename Skip>
    void for_each_line(File file, Purchase purchase, Skip skip) const
    {
        for (std::size_t at = 0; at < files_.size(); ++at) {
            const file_read& each = files_[order_.empty() ? at : order_[at]];
            file(each);
            const auto before = [&each](std::uint64_t one, std::uint64_t other) {
                return each.newest_first ? one > other : one < other;
            };
            std::size_t skipped = 0;
            for (std::size_t step = 0; step < each.end - each.first; ++step) {
                const std::size_t index = each.newest_first ? each.end - 1 - step : each.first + step;
                const std::uint64_t line = held(index).line_number;
                for (; skipped < each.skips.size() && before(each.skips[skipped].line_number, line); ++skipped) {
                    skip(each.skips[skipped]);
                }
                purchase(index);
            }
            for (; skipped < each.skips.size(); ++skipped) {
                skip(each.skips[skipped]);
            }
        }
    }

    // The first word that was not UTF-8 and was read in the code page, and
    // its line (0 where none was).
    struct converted_word {
        std::uint64_t line_number = 0;
        std::string word;
    };
    const converted_word& first_converted() const { return first_converted_; }

    // Skipped lines in all, and of them those not held, by their look.
    std::uint64_t skipped_lines() const { return skipped_lines_; }
    std::uint64_t skips_not_held(skipped_look look) const { return not_held_[static_cast<std::size_t>(look)]; }

private:
    std::uint32_t spelling_of(std::string_view car_type);
    // A file's dates prove `order` when some read only so and none only in
    // the other order.
    std::optional<date_order_proof> order_proven(const file_read& file, date_order order) const;

    const code_page_words* words_;
    // A part's own converter, as the converter keeps a state.
    std::unique_ptr<code_page_words> own_words_;
    converted_word first_converted_;
    std::uint64_t skips_named_;
    bool names_alike_;
    std::vector<file_read> files_;
    // The order the files are taken in, where not the order read.
    std::vector<std::size_t> order_;
    std::vector<trip_start> trip_starts_;
    record_places places_;
    purchase_chunks purchases_;
    std::deque<std::string> spellings_;
    std::unordered_map<std::string_view, std::uint32_t> spelling_index_;
    held_texts dates_;
    std::string converted_car_type_;
    std::string converted_date_;
    // Of the file being read: the rows of purchases that could not be read,
    // by line, car type and date as typed, whose cars' next purchases in
    // time follow a gap.
    struct lost_row {
        std::uint64_t line_number;
        std::string car_type;
        std::string date;
    };
    std::vector<lost_row> lost_;
    // Marks the next purchase in time of each lost row's car: by line, or
    // of a table whose purchases fell on `days`, by day.
    void mark_purchases_after_lost_rows(const file_read& file, const std::vector<std::int32_t>* days, date_order order);
    // A table's purchases in the order of their `days` (sorted with them),
    // where its rows are in none.
    void put_in_date_order(file_read& file, std::vector<std::int32_t>& days);
    // The readings of a table's purchases in time, car by car: trips summed
    // from the car's first, a trip not noted starting afresh at the reading
    // so far, an unknown reading taken as the car's last (a fill before any
    // reading is passed over).
    void make_readings(file_read& file);
    // Of the file being read: its first skipped lines, and its last ones,
    // a ring, in case its reader lists the newest first.
    std::vector<skipped_line> last_skips_;
    std::uint64_t skips_of_file_ = 0;
    // The counts of skipped lines before the file being read, so it can be
    // passed over as unread.
    struct skip_counts {
        std::uint64_t lines = 0;
        std::array<bool, skipped_looks> seen{};
        std::array<std::uint64_t, skipped_looks> not_held{};
    } before_file_;
    std::uint64_t skipped_lines_ = 0;
    std::array<bool, skipped_looks> look_seen_{};
    std::array<std::uint64_t, skipped_looks> not_held_{};
};
