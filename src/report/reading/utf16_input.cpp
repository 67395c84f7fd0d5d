/*
 * Refills the stream's buffer a block at a time, converting as it goes and carrying a split unit
 * or surrogate pair over to the next block.
 */
#include "reading/utf16_input.hpp"

#include "record_format/text_encoding.hpp"

std::streambuf::int_type utf16_input::underflow()
{
    // Loops because a block may convert to nothing, as one lone byte does, and an empty buffer
    // would read as the end.
    while (!ended_) {
        const std::streamsize count = source_.sgetn(raw_.data(), static_cast<std::streamsize>(raw_.size()));
        std::string bytes = odd_byte_ + std::string(raw_.data(), count > 0 ? static_cast<std::size_t>(count) : 0);
        ended_ = count <= 0;
        odd_byte_ = bytes.size() % 2 == 1 ? bytes.substr(bytes.size() - 1) : std::string();
        converted_ = utf8_of_utf16(bytes, big_endian_, ended_ ? nullptr : &pending_);
        if (ended_ && pending_ != 0) {
            // A high surrogate the file ends in: no character.
            converted_ = utf8_of_utf16(std::string(big_endian_ ? "\xD8\x00" : "\x00\xD8", 2), big_endian_) + converted_;
            pending_ = 0;
        }
        if (!converted_.empty()) {
            setg(converted_.data(), converted_.data(), converted_.data() + converted_.size());
            return traits_type::to_int_type(converted_[0]);
        }
    }
    return traits_type::eof();
}
