/*
 * Opens the files of a run, tells each one's kind from its first bytes and feeds them in turn to
 * one visitor as a single numbered log. `open` fills `sources_`, which the later calls work on:
 * `order_dates` sets how dates are read, `read` notes where each file's numbering began and how
 * many bytes it took, and `read_again` repeats the reading from those notes. Both readings go
 * through `read_one`, which chooses between the record file reader and the export reader.
 */
#include "record_files.hpp"

#include "file_path.hpp"

#include <cerrno>
#include <filesystem>
#include <ios>
#include <istream>
#include <limits>
#include <sstream>
#include <utility>

// The stream is held by reference, so it must outlive this object.
record_files::record_files(std::vector<std::string> paths, std::istream& standard_input)
    : paths_(std::move(paths)), standard_input_(standard_input)
{
}

namespace {

// Takes nothing: what the first lines of an export tell of its units.
class no_visitor final : public purchase_visitor {
public:
    void purchase(std::uint64_t /*line_number*/, const stored_purchase& /*purchase*/) override {}
    void skipped(std::uint64_t /*line_number*/, const std::string& /*reason*/, bool /*comma_separated*/) override {}
};

// What kind of file the text starts with, and the units its first lines
// state.
export_kind kind_of(const std::string& head, const measure_units& unstated_units, measure_units& units)
{
    // Starts from the default units, which is what a record file keeps.
    units = measure_units{};
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string_view text = head;
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) {
        text.remove_prefix(byte_order_mark.size());
    }
    const export_kind kind = recognise_export(text);
    if (kind != export_kind::record_file) {
        std::istringstream first_lines{std::string(text)};
        no_visitor nothing;
        // The head is read as if it were a whole export. The empty car name and the line number 0
        // do not matter, since the visitor drops every purchase.
        units = read_export(first_lines, kind, "", unstated_units, nothing, 0).units;
        // Gas sold by the kilogram is a series of its own, beside litres.
        if (units.volume == volume_unit::kilograms) {
            units.volume = volume_unit::litres;
        }
    }
    return kind;
}

}  // namespace

// The units for exports that state none must be set before this call, because telling a file's
// kind already reads its head in them.
std::vector<record_files::unread_file> record_files::open()
{
    std::vector<unread_file> unread;
    for (const std::string& path : paths_) {
        source each;
        each.path = path;
        each.stream = &standard_input_;
        if (path != "-") {
            each.file = std::make_unique<std::ifstream>(file_path(path), std::ios::binary);
            // Saved at once, as the directory check that follows may change errno.
            const int error = errno;
            std::error_code ignored;
            if (!*each.file || std::filesystem::is_directory(file_path(path), ignored)) {
                // On some systems a directory opens without an error, so a good stream here means
                // a directory and the error is given by hand.
                unread.push_back({path, *each.file ? EISDIR : error});
                continue;
            }
            each.stream = each.file.get();
        }
        // The first bytes tell the kind; a stream that cannot go back (a
        // pipe) reads them again from what was read.
        std::string head(std::size_t{16} << 10, '\0');
        // Asked before the first read, while the stream is still at its start; -1 means that it
        // cannot tell its position.
        const bool rewinds = each.stream->tellg() != -1;
        const std::streamsize count =
            each.stream->rdbuf()->sgetn(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        each.kind = kind_of(head, unstated_units_, each.units);
        each.stream->clear();
        if (rewinds) {
            each.stream->seekg(0);
        }
        // A seek that failed ends up here too, so the bytes already taken are replayed ahead of
        // the rest instead of being lost.
        if (!rewinds || each.stream->fail()) {
            each.stream->clear();
            each.replayed = std::make_unique<replayed_input>(std::move(head), *each.stream->rdbuf());
            each.replayed_stream = std::make_unique<std::istream>(each.replayed.get());
            each.stream = each.replayed_stream.get();
        }
        // Moving the source keeps `stream` valid: it points to standard input or to a stream on
        // the heap, which does not move with its owner.
        sources_.push_back(std::move(each));
    }
    return unread;
}

bool record_files::any_open() const
{
    return !sources_.empty();
}

namespace {

// Hands every line on, and keeps the number of the last.
class numbering_visitor final : public purchase_visitor {
public:
    explicit numbering_visitor(purchase_visitor& visitor) : visitor_(visitor) {}
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        // Kept for the case where reading breaks off and no extent is returned to say how far it
        // came.
        last_line = line_number;
        visitor_.purchase(line_number, purchase);
    }
    void skipped(std::uint64_t line_number, const std::string& reason, bool looks_comma_separated) override
    {
        last_line = line_number;
        visitor_.skipped(line_number, reason, looks_comma_separated);
    }
    void file_begins(date_order dates) override { visitor_.file_begins(dates); }
    std::uint64_t last_line = 0;

private:
    purchase_visitor& visitor_;
};

}  // namespace

std::vector<record_files::month_first_file> record_files::order_dates(date_order asked, bool prove,
                                                                    std::size_t longest_date)
{
    std::vector<month_first_file> proven;
    for (source& each : sources_) {
        // Set before any file is passed over, so that each has an order even where nothing is
        // proved.
        each.dates = asked;
        // Exports are left out because read_export hands their dates on in ISO 8601 already.
        if (!prove || each.kind != export_kind::record_file || each.stream->tellg() == -1) {
            continue;
        }
        try {
            if (const std::optional<month_first_proof> proof = prove_month_first(*each.stream, longest_date)) {
                each.dates = date_order::month_first;
                proven.push_back({each.path, *proof});
            }
        } catch (const std::ios_base::failure&) {
            // Named when the file is read.
        }
        // The proof has moved the stream, so it goes back to its start for `read`. The flags are
        // cleared first, as seekg does nothing on a stream marked as failed.
        each.stream->clear();
        each.stream->seekg(0);
    }
    return proven;
}

std::vector<record_files::unread_file> record_files::read(purchase_visitor& visitor, std::size_t longest_date)
{
    std::vector<unread_file> unread;
    std::uint64_t lines = 0;
    for (source& each : sources_) {
        each.lines_before = lines;
        places_.add_file(each.path, lines);
        numbering_visitor numbered(visitor);
        // Begins at the lines already read, so a file that fails before its first line leaves the
        // next file's numbers unchanged.
        numbered.last_line = lines;
        numbered.file_begins(each.dates);
        try {
            // The first reading has no limit in bytes; the extent it returns becomes the limit for
            // reading a record file again.
            const record_extent extent =
                read_one(each, numbered, std::numeric_limits<std::uint64_t>::max(), longest_date, lines);
            each.bytes_read = extent.bytes;
            lines += extent.lines;
        } catch (const std::ios_base::failure&) {
            // Some standard libraries report a read error of a file this
            // way; the lines handed on so far stay counted, and the next
            // file's are numbered after them.
            unread.push_back({each.path, errno});
            // If 100 lines came before and the last line handed on was 140, the next file's first
            // line is 141.
            lines = numbered.last_line;
        }
    }
    return unread;
}

// To be asked before `read_again`, which seeks back without checking that the stream can.
bool record_files::rereadable() const
{
    for (const source& each : sources_) {
        if (each.stream->tellg() == -1) {
            return false;
        }
    }
    return true;
}

// Relies on `read` having run: the byte limit and the first line number of each file are those it
// stored, so a line gets the same number both times.
void record_files::read_again(purchase_visitor& visitor, std::size_t longest_date)
{
    for (source& each : sources_) {
        each.stream->clear();
        each.stream->seekg(0);
        visitor.file_begins(each.dates);
        read_one(each, visitor, each.bytes_read, longest_date, each.lines_before);
    }
}

measure_units record_files::units_of_files() const
{
    for (const source& each : sources_) {
        // A single file that differs from the first is enough to fall back to the default units.
        if (!(each.units == sources_.front().units)) {
            return measure_units{};
        }
    }
    return sources_.empty() ? measure_units{} : sources_.front().units;
}

record_extent record_files::read_one(source& each, purchase_visitor& visitor, std::uint64_t byte_limit,
                                     std::size_t longest_date, std::uint64_t lines_before)
{
    if (each.kind == export_kind::record_file) {
        return read_purchases(*each.stream, byte_limit, longest_date, visitor, lines_before);
    }
    // An export is read whole each time: the report never appends to it.
    const std::string stem = each.path == "-" ? "stdin" : file_path(each.path).stem().u8string();
    const export_summary summary = read_export(*each.stream, each.kind, stem, unstated_units_, visitor, lines_before);
    bool known = false;
    for (export_read& read : exports_) {
        // Compared by path, so that reading again does not list an export twice; the summary of
        // its first reading is the one kept.
        known = known || read.path == each.path;
    }
    if (!known) {
        exports_.push_back({each.path, each.kind, summary});
    }
    // The bytes stay 0 because `byte_limit` is not applied to an export; only its lines count, to
    // number the next file.
    return {0, summary.lines};
}
