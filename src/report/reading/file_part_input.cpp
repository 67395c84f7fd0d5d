/*
 * A stream buffer that reads only the bytes of a file from `start` up to `end`. Single characters
 * come through an internal buffer, larger reads go past it to the file, and both draw on one count
 * of bytes not yet fetched.
 */
#include "reading/file_part_input.hpp"

#include "console/file_path.hpp"

#include <algorithm>
#include <ios>

// `end` must not be below `start`: the difference is unsigned and would wrap to a huge count.
file_part_input::file_part_input(const std::string& path, std::uint64_t start, std::uint64_t end)
    : left_(end - start), buffer_(std::size_t{64} << 10)
{
    ready_ = file_.open(file_path(path), std::ios::in | std::ios::binary) != nullptr &&
             file_.pubseekpos(static_cast<std::streamoff>(start), std::ios::in) ==
                 std::streampos(static_cast<std::streamoff>(start));
    if (!ready_) {
        // With nothing left, every read finds the end at once.
        left_ = 0;
    }
}

std::streamsize file_part_input::xsgetn(char* into, std::streamsize count)
{
    // What underflow buffered first, then straight from the file.
    std::streamsize taken = std::min<std::streamsize>(count, egptr() - gptr());
    std::copy(gptr(), gptr() + taken, into);
    gbump(static_cast<int>(taken));
    // With 10 bytes buffered, 100 left and 50 asked for, 10 are copied and 40 fetched, leaving 60.
    const auto wanted = static_cast<std::streamsize>(std::min<std::uint64_t>(left_, static_cast<std::uint64_t>(count - taken)));
    if (wanted > 0) {
        const std::streamsize read = file_.sgetn(into + taken, wanted);
        left_ -= static_cast<std::uint64_t>(std::max<std::streamsize>(read, 0));
        taken += std::max<std::streamsize>(read, 0);
    }
    return taken;
}

std::streambuf::int_type file_part_input::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const auto wanted = static_cast<std::streamsize>(std::min<std::uint64_t>(left_, buffer_.size()));
    const std::streamsize read = wanted > 0 ? file_.sgetn(buffer_.data(), wanted) : 0;
    if (read <= 0) {
        return traits_type::eof();
    }
    // Buffered bytes are counted off here, so xsgetn must not subtract them again.
    left_ -= static_cast<std::uint64_t>(read);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + read);
    return traits_type::to_int_type(*gptr());
}
