#pragma once

#include <array>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

// An input that cannot go back (a pipe) whose first bytes were read to tell
// what kind of file it is: they are read again, then the rest, as if
// never read.
class replayed_input final : public std::streambuf {
public:
    replayed_input(std::string first_bytes, std::streambuf& rest) : first_bytes_(std::move(first_bytes)), rest_(rest)
    {
        setg(first_bytes_.data(), first_bytes_.data(), first_bytes_.data() + first_bytes_.size());
    }

protected:
    int_type underflow() override
    {
        const std::streamsize count = rest_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
        if (count <= 0) {
            return traits_type::eof();
        }
        setg(block_.data(), block_.data(), block_.data() + count);
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::string first_bytes_;
    std::streambuf& rest_;
    std::array<char, 1 << 16> block_{};
};
