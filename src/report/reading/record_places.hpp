#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the lines of a run's record files lie. The files are read one after
// the other as one log, their lines numbered on from one file to the next,
// so a line's number names it in the whole run; this tells each number's
// file and its line there.
class record_places {
public:
    // A file whose first line takes the number after `lines_before`; its
    // name as given ("-" for standard input).
    void add_file(std::string name, std::uint64_t lines_before);

    std::size_t files() const { return files_.size(); }
    const std::string& name(std::size_t file) const { return files_[file].name; }
    std::size_t file_of(std::uint64_t line) const;
    std::uint64_t line_in_file(std::uint64_t line) const;

private:
    struct record_file {
        std::string name;
        std::uint64_t lines_before = 0;
    };
    std::vector<record_file> files_;
};
