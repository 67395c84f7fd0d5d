#include "reading/record_files.hpp"

#include "reading/decimal_commas.hpp"
#include "reading/record_file_parts.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/wildcard_paths.hpp"

#include "console/file_path.hpp"
#include "record_format/text_encoding.hpp"

#include <cerrno>
#include <filesystem>
#include <ios>
#include <istream>
#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>

// The stream is held by reference, so it must outlive this object.
record_files::record_files(std::vector<std::string> paths, std::istream& standard_input)
    : paths_(std::move(paths)), standard_input_(standard_input)
{
}

namespace {

// Whether a file's first line holds separators but is no record line: a
// sheet, where --column names its columns.
bool separated_but_no_record(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    stored_purchase ignored;
    return first.find_first_of(",;\t") != std::string_view::npos && !read_record_line(first, ignored).empty();
}

// Whether a zip archive is a spreadsheet's workbook: Excel's (its parts
// named in "[Content_Types].xml", the sheets under "xl/") or an
// OpenDocument one (its "mimetype" first), or named so.
bool is_workbook(const std::string& path, std::string_view head)
{
    const bool excel = head.find("[Content_Types].xml") != std::string_view::npos &&
                       head.find("xl/") != std::string_view::npos;
    const bool open_document = head.find("mimetypeapplication/vnd.oasis.opendocument.spreadsheet") !=
                               std::string_view::npos;
    const std::string extension = file_path(path).extension().u8string();
    return excel || open_document || same_name(extension, ".xlsx") || same_name(extension, ".xlsm") ||
           same_name(extension, ".ods");
}

// What kind of file the text starts with.
export_kind kind_of(const std::string& head, const std::vector<column_choice>& choices)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string_view text = head;
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) {
        text.remove_prefix(byte_order_mark.size());
    }
    export_kind kind = recognise_export(text);
    if (kind == export_kind::record_file && !choices.empty() && separated_but_no_record(text)) {
        kind = export_kind::sheet;
    }
    return kind;
}

}  // namespace

std::vector<record_files::unread_file> record_files::open()
{
    std::vector<unread_file> unread;
    // Each path, and the pattern that matched it, if any.
    std::vector<std::pair<std::string, std::string>> paths;
    for (const std::string& path : paths_) {
        if (!expands_wildcards_ || path == "-" || !has_wildcards(path)) {
            paths.emplace_back(path, std::string());
            continue;
        }
        const std::vector<std::string> matching = matching_files(path);
        if (matching.empty()) {
            unread.push_back({path, ENOENT, why_unread::no_file_matches});
        }
        for (const std::string& matched : matching) {
            paths.emplace_back(matched, path);
        }
    }
    for (const auto& [path, pattern] : paths) {
        source each;
        each.path = path;
        each.pattern = pattern;
        each.stream = &standard_input_;
        if (path != "-") {
            std::error_code ignored;
            if (std::filesystem::is_directory(file_path(path), ignored)) {
                unread.push_back({path, EISDIR, why_unread::folder});
                continue;
            }
            each.file = std::make_unique<std::ifstream>(file_path(path), std::ios::binary);
            if (!*each.file) {
                unread.push_back({path, errno});
                continue;
            }
            each.stream = each.file.get();
        }
        // The first bytes tell the kind; a stream that cannot go back (a
        // pipe) reads them again from what was read.
        std::string head(std::size_t{16} << 10, '\0');
        const bool rewinds = each.stream->tellg() != -1;
        const std::streamsize count =
            each.stream->rdbuf()->sgetn(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        const std::string_view first_bytes = std::string_view(head).substr(0, 64);
        const text_encoding encoding = encoding_of(first_bytes);
        if (encoding == text_encoding::utf32) {
            unread.push_back({path, 0, why_unread::in_utf32});
            continue;
        }
        // An export people send is often zipped, and a spreadsheet's own
        // file is zipped XML; their bytes are no text.
        if (first_bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
            unread.push_back({path, 0, is_workbook(path, head) ? why_unread::workbook : why_unread::zip_archive});
            continue;
        }
        // Notepad's "Unicode" is read as the same text in UTF-8.
        const bool in_utf16 = is_utf16(encoding) || encoding == text_encoding::utf16_unmarked;
        const bool big_endian = encoding == text_encoding::utf16_big_endian ||
                                (encoding == text_encoding::utf16_unmarked && unmarked_is_big_endian(first_bytes));
        const std::string text = in_utf16 ? utf8_of_utf16(head, big_endian) : head;
        each.kind = kind_of(text, choices_);
        each.decimal_commas = each.kind == export_kind::record_file && takes_decimal_commas(text);
        each.stream->clear();
        if (rewinds) {
            each.stream->seekg(0);
        }
        if (!rewinds || each.stream->fail()) {
            each.stream->clear();
            each.replayed = std::make_unique<replayed_input>(std::move(head), *each.stream->rdbuf());
            each.replayed_stream = std::make_unique<std::istream>(each.replayed.get());
            each.stream = each.replayed_stream.get();
        }
        if (in_utf16) {
            each.converted = std::make_unique<utf16_input>(*each.stream->rdbuf(), big_endian);
            each.converted_stream = std::make_unique<std::istream>(each.converted.get());
            each.stream = each.converted_stream.get();
        }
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
        last_line = line_number;
        visitor_.purchase(line_number, purchase);
    }
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look look) override
    {
        last_line = line_number;
        visitor_.skipped(line_number, reason, look);
    }
    void purchase_lost(std::uint64_t line_number, std::string_view car_type, std::string_view date) override
    {
        visitor_.purchase_lost(line_number, car_type, date);
    }
    std::uint64_t last_line = 0;

private:
    purchase_visitor& visitor_;
};

}  // namespace

std::vector<record_files::unread_file> record_files::read(purchase_log& log, date_order dates, bool dates_given,
                                                          bool prove_month_first, std::size_t longest_date)
{
    std::vector<unread_file> unread;
    std::uint64_t lines = 0;
    for (source& each : sources_) {
        log.begin_file(each.path, each.kind, lines);
        numbering_visitor numbered(log);
        numbered.last_line = lines;
        table_summary summary;
        try {
            lines += read_one(each, log, numbered, longest_date, lines, summary);
        } catch (const std::ios_base::failure&) {
            // Some standard libraries report a read error of a file this
            // way; the lines handed on so far stay counted, and the next
            // file's are numbered after them.
            unread.push_back({each.path, errno});
            lines = numbered.last_line;
        }
        if (each.kind != export_kind::record_file) {
            each.units = summary.units;
            // Gas sold by the kilogram is a series of its own, beside litres.
            if (each.units.volume == volume_unit::kilograms) {
                each.units.volume = volume_unit::litres;
            }
        }
        log.end_file(summary, dates, dates_given, prove_month_first);
        // A file a pattern matched that holds nothing of a log (the
        // README beside the programs) is no record file named.
        const purchase_log::file_read& read = log.files().back();
        if (!each.pattern.empty() && read.first == read.end) {
            log.pass_over_last_file(each.pattern);
        }
    }
    return unread;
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

std::optional<std::uint64_t> record_files::read_in_parts(const source& each, purchase_log& log,
                                                         std::size_t longest_date, std::uint64_t lines_before) const
{
    if (threads_ < 2 || each.stream != each.file.get()) {
        return std::nullopt;
    }
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(file_path(each.path), error);
    // Each part holds its buffers and log while it is read: past some
    // dozens, more parts gain nothing and cost memory.
    constexpr std::uint64_t most_parts = 64;
    const std::uint64_t parts = error ? 0 : std::min<std::uint64_t>({threads_, most_parts, size / smallest_part_});
    if (parts < 2) {
        return std::nullopt;
    }
    return read_record_file_in_parts(each.path, size, static_cast<std::size_t>(parts), longest_date,
                                     each.decimal_commas, log, lines_before);
}

std::uint64_t record_files::read_one(source& each, purchase_log& log, purchase_visitor& visitor,
                                     std::size_t longest_date,
                                     std::uint64_t lines_before, table_summary& summary)
{
    if (each.kind == export_kind::record_file) {
        summary.decimal_commas = each.decimal_commas;
        if (const std::optional<std::uint64_t> lines = read_in_parts(each, log, longest_date, lines_before)) {
            return *lines;
        }
        return read_purchases(*each.stream, longest_date, visitor, lines_before, each.decimal_commas).lines;
    }
    table_setup setup;
    setup.kind = each.kind;
    const std::string stem = each.path == "-" ? "stdin" : file_path(each.path).stem().u8string();
    setup.file_stem = stem;
    setup.units_given = units_given_;
    setup.choices = choices_;
    summary = read_table(*each.stream, setup, visitor, lines_before);
    return summary.lines;
}
