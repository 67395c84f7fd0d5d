#pragma once

#include <array>
#include <streambuf>
#include <string>

// An input in UTF-16 read as UTF-8, as a record file or an export saved as
// "Unicode text" is read: the rest of the report reads UTF-8 alone.
class utf16_input final : public std::streambuf {
public:
    utf16_input(std::streambuf& source, bool big_endian) : source_(source), big_endian_(big_endian) {}

protected:
    int_type underflow() override;

private:
    std::streambuf& source_;
    bool big_endian_;
    std::array<char, std::size_t{1} << 16> raw_{};
    std::string converted_;
    // A unit's first byte, and a high surrogate, that the last block ended
    // in.
    std::string odd_byte_;
    char16_t pending_ = 0;
    bool ended_ = false;
};
