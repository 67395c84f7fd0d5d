#pragma once

#include "export_reading.hpp"
#include "month_first_proof.hpp"
#include "purchase_reading.hpp"
#include "record_places.hpp"
#include "replayed_input.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The record files a run reads, in the order given ("-" for standard
// input), as one log: each file's lines numbered on after the last file's
// (record_places), so the purchases of a car type continue from one file
// to the next. A file that is another fuel app's export, told by its
// first lines, is read as that app wrote it.
class record_files {
public:
    // A file that could not be read, and the system's error number.
    struct unread_file {
        std::string path;
        int error = 0;
    };

    record_files(std::vector<std::string> paths, std::istream& standard_input);

    // Opens each file and tells its kind; those that cannot be read are
    // left out of what is read, and returned.
    std::vector<unread_file> open();
    // The units an export that states none is read in.
    void set_unstated_units(const measure_units& units) { unstated_units_ = units; }
    // An export read, what kind, and what reading it found.
    struct export_read {
        std::string path;
        export_kind kind = export_kind::record_file;
        export_summary summary;
    };
    // The exports among the files opened, once read.
    const std::vector<export_read>& exports() const { return exports_; }
    // The units the files opened keep, as their first lines state (a
    // record file is metric, an export that states none is read in the
    // units set for it), where all keep the same; else metric.
    measure_units units_of_files() const;
    // Whether a file opened.
    bool any_open() const;
    // A file whose dates prove it typed month first, and the proof.
    struct month_first_file {
        std::string path;
        month_first_proof proof;
    };
    // Sets the order the files' dates are read in: `asked`, but where
    // `prove` is set (no order was asked for), month first for each file
    // whose dates prove it, which is returned. A file read once only
    // (standard input) proves nothing.
    std::vector<month_first_file> order_dates(date_order asked, bool prove, std::size_t longest_date);
    // Reads the files opened in turn into `visitor`. A file that fails
    // while it is read ends there, and is returned; the rest are read.
    std::vector<unread_file> read(purchase_visitor& visitor, std::size_t longest_date);
    // Whether every file opened can be read a second time: none is a pipe.
    bool rereadable() const;
    // Reads again, into another visitor, what `read` read and no more (a
    // line appended since is not read), numbered as before.
    void read_again(purchase_visitor& visitor, std::size_t longest_date);

    const record_places& places() const { return places_; }

private:
    struct source {
        std::string path;
        std::unique_ptr<std::ifstream> file;
        std::istream* stream = nullptr;
        std::uint64_t lines_before = 0;
        std::uint64_t bytes_read = 0;
        date_order dates = date_order::day_first;
        export_kind kind = export_kind::record_file;
        measure_units units;
        // A pipe's first bytes, read again.
        std::unique_ptr<replayed_input> replayed;
        std::unique_ptr<std::istream> replayed_stream;
    };
    // Reads one file into `visitor`, numbered after `lines_before`; returns
    // its extent.
    record_extent read_one(source& each, purchase_visitor& visitor, std::uint64_t byte_limit,
                           std::size_t longest_date, std::uint64_t lines_before);

    std::vector<std::string> paths_;
    std::istream& standard_input_;
    std::vector<source> sources_;
    record_places places_;
    measure_units unstated_units_;
    std::vector<export_read> exports_;
};
