#pragma once

#include <cstdint>
#include <fstream>
#include <streambuf>
#include <string>
#include <vector>

// The bytes of a file from `start` up to `end`, as a stream of their own:
// a part of a record file, read on a thread of its own.
class file_part_input final : public std::streambuf {
public:
    file_part_input(const std::string& path, std::uint64_t start, std::uint64_t end);
    // Whether the file opened and went to the part's start.
    bool ready() const { return ready_; }

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* into, std::streamsize count) override;

private:
    std::filebuf file_;
    std::uint64_t left_ = 0;
    std::vector<char> buffer_;
    bool ready_ = false;
};
