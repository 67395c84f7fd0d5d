#include "record_files.hpp"

#include "file_path.hpp"

#include <cerrno>
#include <filesystem>
#include <ios>
#include <istream>
#include <limits>
#include <utility>

record_files::record_files(std::vector<std::string> paths, std::istream& standard_input)
    : paths_(std::move(paths)), standard_input_(standard_input)
{
}

std::vector<record_files::unread_file> record_files::open()
{
    std::vector<unread_file> unread;
    for (const std::string& path : paths_) {
        source each{path, nullptr, &standard_input_};
        if (path != "-") {
            each.file = std::make_unique<std::ifstream>(file_path(path), std::ios::binary);
            const int error = errno;
            std::error_code ignored;
            if (!*each.file || std::filesystem::is_directory(file_path(path), ignored)) {
                unread.push_back({path, *each.file ? EISDIR : error});
                continue;
            }
            each.stream = each.file.get();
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
        each.dates = asked;
        if (!prove || each.stream->tellg() == -1) {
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
        numbered.last_line = lines;
        numbered.file_begins(each.dates);
        try {
            const record_extent extent = read_purchases(*each.stream, std::numeric_limits<std::uint64_t>::max(),
                                                        longest_date, numbered, lines);
            each.bytes_read = extent.bytes;
            lines += extent.lines;
        } catch (const std::ios_base::failure&) {
            // Some standard libraries report a read error of a file this
            // way; the lines handed on so far stay counted, and the next
            // file's are numbered after them.
            unread.push_back({each.path, errno});
            lines = numbered.last_line;
        }
    }
    return unread;
}

bool record_files::rereadable() const
{
    for (const source& each : sources_) {
        if (each.stream->tellg() == -1) {
            return false;
        }
    }
    return true;
}

void record_files::read_again(purchase_visitor& visitor, std::size_t longest_date)
{
    for (source& each : sources_) {
        each.stream->clear();
        each.stream->seekg(0);
        visitor.file_begins(each.dates);
        read_purchases(*each.stream, each.bytes_read, longest_date, visitor, each.lines_before);
    }
}
