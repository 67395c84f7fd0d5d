#pragma once

#include "reading/tables/column_choices.hpp"
#include "reading/tables/table_reading.hpp"
#include "reading/purchase_log.hpp"
#include "reading/purchase_reading.hpp"
#include "reading/replayed_input.hpp"
#include "reading/utf16_input.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The record files a run reads, in the order given ("-" for standard
// input), as one log: each file's lines numbered on after the last file's
// (record_places), so the purchases of a car type continue from one file
// to the next. A file that is another fuel app's export, told by its
// first lines, is read as that app wrote it. Each file is read once.
class record_files {
public:
    // Why a file is not read.
    enum class why_unread {
        system_error,     // the system's error number says
        folder,           // a folder in a file's place
        no_file_matches,  // a pattern no file matches
        in_utf32,
        zip_archive,
        workbook,  // a spreadsheet's own file (.xlsx, .ods), zipped XML
    };
    // A file that could not be read, why, and the system's error number.
    struct unread_file {
        std::string path;
        int error = 0;
        why_unread why = why_unread::system_error;
    };

    record_files(std::vector<std::string> paths, std::istream& standard_input);

    // Where set, a path whose name holds * or ? names the files that match
    // it (as on Windows, whose shell leaves that to the program).
    void set_expands_wildcards(bool expands) { expands_wildcards_ = expands; }
    // Opens each file and tells its kind; those that cannot be read are
    // left out of what is read, and returned with why. A file in UTF-16 is
    // read as the same text in UTF-8.
    std::vector<unread_file> open();
    // The units --units gives, which a table that states none is read in.
    void set_unstated_units(const measure_units& units) { units_given_ = units; }
    // The columns --column sets of a sheet of its owner's own; with any,
    // a comma-separated file that is no app's is read as such a sheet,
    // even without a header.
    void set_column_choices(std::vector<column_choice> choices) { choices_ = std::move(choices); }
    // A record file of at least two parts of `smallest_part` bytes is read
    // in as many parts as there are, up to `threads` (and 64), each on a thread of
    // its own (record_file_parts.hpp); standard input, a file in UTF-16
    // and words in a code page on one.
    void set_threads(unsigned threads, std::uint64_t smallest_part)
    {
        threads_ = threads;
        smallest_part_ = smallest_part;
    }
    // The units the files read keep (a record file is metric, a table that
    // states none is read in the units given), where all keep the same;
    // else metric.
    measure_units units_of_files() const;
    // Whether a file opened.
    bool any_open() const;
    // Reads the files opened in turn into `log`, their dates as
    // purchase_log::end_file says (`dates`, `dates_given` where --dates
    // named it, `prove_month_first`); of a date, at most `longest_date` bytes of a line
    // longer than a block. A file that fails while it is read ends there,
    // and is returned; the rest are read.
    std::vector<unread_file> read(purchase_log& log, date_order dates, bool dates_given, bool prove_month_first,
                                  std::size_t longest_date);

private:
    struct source {
        std::string path;
        std::string pattern;  // the pattern that matched it, if one did
        std::unique_ptr<std::ifstream> file;
        std::istream* stream = nullptr;
        export_kind kind = export_kind::record_file;
        measure_units units;
        // A record file whose numbers take a decimal comma.
        bool decimal_commas = false;
        // A pipe's first bytes, read again.
        std::unique_ptr<replayed_input> replayed;
        std::unique_ptr<std::istream> replayed_stream;
        // A file in UTF-16, read as UTF-8.
        std::unique_ptr<utf16_input> converted;
        std::unique_ptr<std::istream> converted_stream;
    };
    // Reads one file into `visitor`, numbered after `lines_before`; returns
    // how many lines it has, and what reading an export found.
    std::uint64_t read_one(source& each, purchase_log& log, purchase_visitor& visitor, std::size_t longest_date,
                           std::uint64_t lines_before, table_summary& summary);
    // A large record file read in parts, where it can be; its lines.
    std::optional<std::uint64_t> read_in_parts(const source& each, purchase_log& log, std::size_t longest_date,
                                               std::uint64_t lines_before) const;

    std::vector<std::string> paths_;
    std::istream& standard_input_;
    std::vector<source> sources_;
    std::optional<measure_units> units_given_;
    std::vector<column_choice> choices_;
    bool expands_wildcards_ = false;
    unsigned threads_ = 1;
    std::uint64_t smallest_part_ = 1;
};
