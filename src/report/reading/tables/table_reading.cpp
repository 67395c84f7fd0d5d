/*
 * Streams a table of fill-ups from an app's export or a person's own sheet and hands each purchase
 * to a visitor, gathering a summary on the way. The first block or blocks settle the separator,
 * then the tokenizer's records go through take_record. Rows are held until there are enough to fix
 * the layout; those held are then read in their order, and later ones go straight to take_row. In
 * an app's file a new title or header ends one table and starts another. finish must follow read,
 * as it reads the rows still held and judges the file's order.
 */
#include "reading/tables/table_reading.hpp"

#include "reading/csv_tokenizer.hpp"
#include "reading/tables/app_formats.hpp"
#include "reading/tables/app_sections.hpp"
#include "reading/tables/cell_values.hpp"
#include "reading/tables/column_profile.hpp"
#include "reading/tables/held_rows.hpp"
#include "reading/tables/sheet_header.hpp"
#include "reading/tables/table_rows.hpp"

#include <algorithm>
#include <istream>
#include <memory>

namespace {

// Dropped before anything looks at the text, since it would hide a "sep=" line and stick to the
// first field.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t block_size = std::size_t{64} << 10;
// The rows a layout is fixed by: all of a small file, enough of a large
// one; and of a sheet, the records its header is looked for among.
constexpr std::size_t rows_fixing_layout = 2000;
constexpr std::size_t bytes_fixing_layout = std::size_t{4} << 20;
// Steps between the dates of the first purchases that tell a file's order.
constexpr int steps_telling_order = 7;

// The separator a first line declares: Excel's "sep=;".
std::optional<char> separator_declared(std::string_view head)
{
    // The fifth character must end the line, so an ordinary field that merely begins with "sep="
    // is not taken for a declaration.
    if (head.size() >= 5 && head.substr(0, 4) == "sep=" && std::string_view(",;\t|").find(head[4]) != std::string_view::npos &&
        (head.size() == 5 || head[5] == '\r' || head[5] == '\n')) {
        return head[4];
    }
    return std::nullopt;
}

// Serves one file: construct, read once, finish once. It keeps references to the setup and the
// visitor, so both must outlive it.
class table_reader {
public:
    table_reader(const table_setup& setup, purchase_visitor& visitor, std::uint64_t lines_before)
        : setup_(setup), visitor_(visitor), lines_before_(lines_before),
          app_(setup.kind == export_kind::sheet ? nullptr : &format_of(setup.kind))
    {
        // Without --units the summary starts from the default units; those of the file or of its
        // first purchase may replace them later.
        const measure_units units = setup.units_given.value_or(measure_units{});
        summary_.units = units;
        if (app_ != nullptr) {
            sections_ = std::make_unique<app_sections>(*app_, units);
            layout_ = sections_->layout();
        } else {
            summary_.dates_as_typed = true;
        }
    }

    void read(std::istream& input)
    {
        std::string head;
        std::string block(block_size, '\0');
        bool ended = false;
        // The first lines tell the separator; the rest stream through.
        std::ptrdiff_t line_ends = 0;
        // Both "\n" and "\r" are counted, so a file with "\r\n" stops after about 32 lines, not
        // 64. The size limit ends the loop for a file with hardly any line ends.
        while (!ended && head.size() < bytes_fixing_layout && line_ends < 64) {
            // Reading from the stream's buffer leaves the stream's own state flags alone; a count
            // of zero is what marks the end. A short block is still used and the next read tells
            // whether more follows.
            const std::streamsize count = input.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
            ended = count <= 0;
            const auto read = count > 0 ? static_cast<std::size_t>(count) : 0;
            line_ends += std::count(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read), '\n') +
                         std::count(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read), '\r');
            head.append(block.data(), read);
        }
        std::string_view text = head;
        if (text.substr(0, byte_order_mark.size()) == byte_order_mark) {
            text.remove_prefix(byte_order_mark.size());
        }
        // Must come before the first feed, as it creates the tokenizer.
        settle_separator(text);
        const auto take = [this](const csv_tokenizer::record& record) { take_record(record); };
        tokenizer_->feed(text, take);
        // Blocks are cut at any byte, so a record may start in one and end in the next; the same
        // tokenizer has to take them all in order.
        while (!ended) {
            const std::streamsize count = input.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
            ended = count <= 0;
            if (!ended) {
                tokenizer_->feed(std::string_view(block.data(), static_cast<std::size_t>(count)), take);
            }
        }
        tokenizer_->finish(take);
        summary_.lines = tokenizer_->lines();
    }

    table_summary finish()
    {
        // A file too small to reach the limits still has its rows held here, so nothing below may
        // look at the layout or the counts before this.
        fix_layout();
        summary_.dates = layout_.dates;
        // Dates decide when they gave at least one step, and readings only when they gave none. A
        // tie counts as oldest first.
        summary_.newest_first = steps_forward_ + steps_back_ > 0 ? steps_back_ > steps_forward_
                                                                 : reading_steps_back_ > reading_steps_forward_;
        if (app_ != nullptr) {
            summary_.units_stated = summary_.units_stated || sections_->units_stated();
            // Units taken from the first purchase's own cells win over those the sections state.
            if (sections_->units_stated() && !first_row_units_) {
                summary_.units = sections_->units();
            }
            for (const app_sections::missing_column& each : sections_->missing_columns()) {
                summary_.missing_columns.push_back({each.name, each.what, each.needed});
            }
        }
        // Moves the summary out, so a second call would not return the same one.
        return std::move(summary_);
    }

private:
    // The separator the file is split at: the one its first line declares,
    // else the one its first record of several fields is split at most
    // (a spreadsheet may save an app's comma-separated file again with
    // semicolons, and then decimal commas, or with tabs).
    void settle_separator(std::string_view text)
    {
        char separator = app_ != nullptr ? app_->separator : ',';
        char decimal_mark = app_ != nullptr ? app_->decimal_mark : '.';
        if (app_ != nullptr && app_->declares_marks_first) {
            if (const std::optional<declared_marks> marks = marks_declared(text.substr(0, text.find_first_of("\r\n")))) {
                separator = marks->separator;
                decimal_mark = marks->decimal_mark;
            }
            // The first line is set aside even when no marks could be told from it, and the app's
            // own then stay.
            declaration_line_ = 1;
        } else if (const std::optional<char> declared = separator_declared(text)) {
            separator = *declared;
            // A file split at semicolons is taken to write decimal commas; the same rule holds
            // below where the separator is counted rather than declared.
            decimal_mark = separator == ';' ? ',' : '.';
            declaration_line_ = 1;
        } else {
            const separator_counts counts = count_separators(text);
            const std::size_t most = std::max({counts.commas, counts.semicolons, counts.tabs});
            if (most > 0) {
                if (app_ == nullptr) {
                    separator = sheet_separator(counts);
                } else if (app_->separator == ',') {
                    // The app's own comma wins a tie: 4 commas and 4 semicolons stay split at
                    // commas. Semicolons must outnumber tabs to be chosen over them.
                    separator = counts.commas == most ? ',' : counts.semicolons > counts.tabs ? ';' : '\t';
                } else if (counts.tabs > std::max(counts.commas, counts.semicolons)) {
                    // An app that uses another separator keeps it unless tabs outnumber both
                    // commas and semicolons.
                    separator = '\t';
                }
                if (separator == ';') {
                    decimal_mark = ',';
                }
            }
        }
        summary_.separator = separator;
        file_decimal_mark_ = decimal_mark;
        layout_.decimal_mark = decimal_mark;
        tokenizer_ = std::make_unique<csv_tokenizer>(separator);
    }

    void take_record(const csv_tokenizer::record& record)
    {
        ++summary_.records;
        // declaration_line_ stays 0 when nothing is declared, which matches no record because
        // lines count from 1.
        if (record.is_blank() || record.line == declaration_line_) {
            ++summary_.records_not_rows;
            return;
        }
        if (app_ == nullptr) {
            hold(record);
            return;
        }
        switch (sections_->take(record.fields)) {
        case app_sections::record_is::title:
        case app_sections::record_is::header:
            // The rows held are of the table before: read by its layout.
            ++summary_.records_not_rows;
            // The order matters: the held rows must be read before layout_ is replaced, or they
            // would be read by the next table's columns. Clearing fixed_ then makes the next table
            // hold rows afresh.
            fix_layout();
            layout_ = sections_->layout();
            layout_.decimal_mark = file_decimal_mark_;
            fixed_ = false;
            return;
        case app_sections::record_is::fact:
        case app_sections::record_is::other:
            ++summary_.rows_passed_over;
            // Only the name is copied. Taking the whole layout would undo the decimal marks and
            // date order already fixed from the rows.
            layout_.vehicle_name = sections_->layout().vehicle_name;
            return;
        case app_sections::record_is::purchase:
            hold(record);
            return;
        }
    }

    void hold(const csv_tokenizer::record& record)
    {
        // Once the layout is fixed, rows pass straight through, so memory stays bounded however
        // long the table is.
        if (fixed_) {
            take_row(record.line, record.fields);
            return;
        }
        held_.add(record.line, record.fields);
        if (held_.size() >= rows_fixing_layout || held_.bytes() >= bytes_fixing_layout) {
            fix_layout();
        }
    }

    // Fixes the layout by the rows held, then reads them by it.
    void fix_layout()
    {
        if (fixed_) {
            return;
        }
        fixed_ = true;
        std::size_t first_row = 0;
        if (app_ == nullptr) {
            first_row = fix_sheet_layout();
        } else {
            fix_app_layout();
        }
        // Taken after the layout is fixed, since a sheet has no date column until its header and
        // values are profiled.
        summary_.date_column = layout_.headers[static_cast<std::size_t>(role::date)];
        std::vector<std::string_view> fields;
        for (std::size_t row = first_row; row < held_.size(); ++row) {
            held_.fields(row, fields);
            take_row(held_.line(row), fields);
        }
        // Frees the rows for the next table; left in place, they would be read a second time with
        // it.
        held_.clear();
    }

    void fix_app_layout()
    {
        char file_mark = file_decimal_mark_;
        if (app_->language_from_dates && held_.size() > 0 && layout_.has(role::date)) {
            // The server's language shows in its first date.
            const std::string_view date = held_.field(0, static_cast<std::size_t>(layout_.column(role::date)));

            // "04.03.2021" points to a language with decimal commas, and "3/4/2021" to one that
            // writes the month first. A date with neither mark changes nothing.
            if (date.find('.') != std::string_view::npos) {
                file_mark = ',';
            } else if (date.find('/') != std::string_view::npos) {
                layout_.dates = date_order::month_first;
            }
        }
        layout_.decimal_mark = file_mark;
        // Each column's mark is judged from its own values, with the file's mark to fall back on.
        layout_.decimal_marks = decimal_marks_of(held_, 0, file_mark);
        unreadable_ = sections_->unreadable();
    }

    // Finds a sheet's header and titles among the records held, and proves
    // its layout by its rows; returns the first row held.
    std::size_t fix_sheet_layout()
    {
        const sheet_start start = sheet_start_of(held_, setup_.choices);
        // Titles and header come before first_row, so its index is also the number of records that
        // are not rows.
        summary_.records_not_rows += start.first_row;
        summary_.title_lines = start.titles;
        summary_.has_header = start.has_header;
        std::vector<std::string> header;
        if (start.has_header) {
            // The header is the record right after the titles. Without one, the list stays empty
            // and columns are named by their place.
            for (std::size_t column = 0; column < held_.width(start.titles); ++column) {
                header.emplace_back(held_.field(start.titles, column));
            }
        }
        summary_.sheet = profile_sheet(header, held_, start.first_row, file_decimal_mark_, setup_.choices,
                                       setup_.units_given);
        layout_ = summary_.sheet->layout;
        unreadable_ = summary_.sheet->refused();
        summary_.dates_year_last = layout_.dates_year_last;
        summary_.units_stated = true;
        summary_.units = layout_.units;
        // Only the summary's units turn from kilograms to litres; layout_ keeps kilograms, and the
        // rows are read by that.
        if (summary_.units.volume == volume_unit::kilograms) {
            summary_.units.volume = volume_unit::litres;
        }
        return start.first_row;
    }

    void take_row(std::uint64_t line, const std::vector<std::string_view>& fields)
    {
        // Rows of a table that cannot be read are counted and never reach the visitor.
        if (unreadable_) {
            ++summary_.rows_unread;
            return;
        }
        using outcome = row_reading::outcome;
        read_row(fields, layout_, setup_.file_stem, reading_);
        // Adds the lines that come before this input, so the visitor gets numbers in the whole.
        const std::uint64_t number = lines_before_ + line;
        // Only a purchase and one with unknown fuel leave the switch and go on to the visitor's
        // purchase; the other outcomes return from here.
        switch (reading_.what) {
        case outcome::purchase:
            break;
        case outcome::passed_over:
            ++summary_.rows_passed_over;
            return;
        case outcome::skipped:
            visitor_.skipped(number, reading_.reason, skipped_look::as_it_is);
            return;
        case outcome::lost:
            // A lost purchase is told twice, as a skipped line with its reason and as a gap in its
            // car's history.
            visitor_.skipped(number, reading_.reason, skipped_look::as_it_is);
            visitor_.purchase_lost(number, reading_.car, reading_.date);
            return;
        case outcome::fuel_unknown:
            // Counted, yet still passed on as a purchase, unlike the case below, where the reading
            // is unknown too and only the loss is told.
            ++summary_.fuel_unknown;
            break;
        case outcome::fuel_and_reading_unknown:
            ++summary_.fuel_unknown;
            ++summary_.fuel_unknown_lost;
            visitor_.purchase_lost(number, reading_.car, reading_.date);
            return;
        }
        const stored_purchase& purchase = reading_.purchase;
        summary_.trips_unknown += purchase.form == reading_form::trip_unknown ? 1U : 0U;
        summary_.reading_unknown += purchase.form == reading_form::reading_unknown ? 1U : 0U;
        // An app's rows may name their units themselves; the first purchase's then stand for the
        // file, and first_row_units_ keeps later rows from changing them.
        if (app_ != nullptr && !first_row_units_ &&
            (layout_.has(role::distance_unit) || layout_.has(role::volume_unit))) {
            first_row_units_ = true;
            summary_.units_stated = true;
            summary_.units = units_of_row(fields, layout_);
        }
        visitor_.purchase(number, purchase);
        learn_order(purchase);
    }

    // Learns the file's order from the dates of its first purchases: most
    // steps between different dates forward or back, so one date typed
    // wrong among them does not turn the file round. Where no date is
    // read, a car's readings tell, falling in a file of the newest first.
    void learn_order(const stored_purchase& purchase)
    {
        const std::string_view date = purchase.date;
        // Comes before the limit on steps, so a date in another form is noticed however late in
        // the file it appears.
        if (app_ != nullptr && !is_iso(date)) {
            summary_.dates_as_typed = true;
        }
        if (steps_forward_ + steps_back_ >= steps_telling_order) {
            return;
        }
        std::optional<calendar_date> day = read_cell_date(date, layout_.dates);
        if (!day) {
            // Only the direction matters here, so the other order is tried as well: with day
            // first, "03/25/2021" has no month 25, but month first it is 25 March.
            day = read_cell_date(date, layout_.dates == date_order::day_first ? date_order::month_first
                                                                              : date_order::day_first);
        }
        if (!day) {
            learn_order_by_reading(purchase);
            return;
        }
        const std::int32_t key = day->key();
        // Days 10, 9, 28, 7, 6 of a month, the 28 mistyped, give three steps back and one forward,
        // so the file still counts as newest first.
        if (last_day_ && key != *last_day_) {
            (key > *last_day_ ? steps_forward_ : steps_back_) += 1;
        }
        last_day_ = key;
    }

    void learn_order_by_reading(const stored_purchase& purchase)
    {
        // Only a purchase that holds an odometer reading counts, since trip distances do not rise
        // from one fill to the next.
        if (reading_steps_forward_ + reading_steps_back_ >= steps_telling_order ||
            purchase.form != reading_form::reading) {
            return;
        }
        // Readings are compared only between neighbouring purchases of one car; another car's
        // reading says nothing about order. Rows that alternate between two cars therefore give no
        // steps.
        if (last_reading_car_ == purchase.car_type && purchase.odometer != last_reading_) {
            (purchase.odometer > last_reading_ ? reading_steps_forward_ : reading_steps_back_) += 1;
        }
        last_reading_car_ = purchase.car_type;
        last_reading_ = purchase.odometer;
    }

    // The length is checked too, so an ISO day followed by a time does not count as ISO.
    static bool is_iso(std::string_view date) { return has_iso_day_form(date.substr(0, 10)) && date.size() == 10; }

    const table_setup& setup_;
    purchase_visitor& visitor_;
    std::uint64_t lines_before_;
    // Null for a person's own sheet; this is how the methods tell the two kinds of table apart.
    const app_format* app_;
    std::unique_ptr<app_sections> sections_;
    std::unique_ptr<csv_tokenizer> tokenizer_;
    table_summary summary_;
    table_layout layout_;
    // Kept apart from layout_, whose mark is lost each time a new table's layout replaces it.
    char file_decimal_mark_ = '.';
    std::uint64_t declaration_line_ = 0;
    held_rows held_;
    bool fixed_ = false;
    // Set when a layout is fixed and in force for the rows read by it.
    bool unreadable_ = false;
    bool first_row_units_ = false;
    // One object filled anew for each row; its contents hold only until the next row is read.
    row_reading reading_;
    std::optional<std::int32_t> last_day_;
    int steps_forward_ = 0;
    int steps_back_ = 0;
    std::string last_reading_car_;
    double last_reading_ = 0;
    int reading_steps_forward_ = 0;
    int reading_steps_back_ = 0;
};

}  // namespace

// The visitor is called during both steps: a small file's purchases arrive only in finish.
table_summary read_table(std::istream& input, const table_setup& setup, purchase_visitor& visitor,
                         std::uint64_t lines_before)
{
    table_reader reader(setup, visitor, lines_before);
    reader.read(input);
    return reader.finish();
}
