#include "record_format/record_line.hpp"

#include "record_format/number_text_form.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#ifdef _WIN32
constexpr std::string_view line_end = "\r\n";
#else
constexpr std::string_view line_end = "\n";
#endif

constexpr std::size_t field_count = 5;
// Far longer than any number the recorder writes (at most two dozen
// characters), and than any a person types.
constexpr std::size_t longest_number = 4096;

}  // namespace

const std::string_view record_line_end = line_end;

std::vector<std::string_view> record_line_pieces(std::string_view prefix, const purchase_entry& entry,
                                                 std::string& numbers)
{
    numbers = '\t' + format_number(entry.odometer) + '\t' + format_number(entry.fuel_quantity) + '\t' +
              format_number(entry.total_cost);
    numbers += line_end;
    return {prefix, entry.date, "\t", entry.car_type, numbers};
}

std::string record_line(const purchase_entry& entry)
{
    std::string numbers;
    std::string line;
    for (const std::string_view piece : record_line_pieces("", entry, numbers)) {
        line += piece;
    }
    return line;
}

namespace {

// Splits the line at its tabs: the first `field_count` fields, and how many
// fields it has. Sixteen bytes at a time where the processor compares so
// many at once, since the report splits every line of the file.
std::uint64_t split_fields(std::string_view line, std::array<std::string_view, field_count>& fields, bool padded)
{
    // Where the first tabs are (one more than there are fields to end),
    // and how many there are in all.
    std::array<std::size_t, field_count> tabs{};
    std::uint64_t count = 0;
    const auto tab_at = [&](std::size_t at) {
        if (count < tabs.size()) {
            tabs[static_cast<std::size_t>(count)] = at;
        }
        ++count;
    };
    const std::size_t size = line.size();
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time; with sixteen bytes readable past the line,
    // its last few bytes too.
    const __m128i tab = _mm_set1_epi8('\t');
    const std::size_t blocks_end = padded ? size : size - size % 16;
    for (; at < blocks_end; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
        auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tab)));
        if (size - at < 16) {
            found &= (std::uint32_t{1} << (size - at)) - 1;
        }
        for (; found != 0; found &= found - 1) {
            tab_at(at + static_cast<std::size_t>(__builtin_ctz(found)));
        }
    }
    at = std::min(at, size);
#endif
    for (; at < size; ++at) {
        if (line[at] == '\t') {
            tab_at(at);
        }
    }
    // Each field up to the next tab, the last to the end of the line.
    if (count < tabs.size()) {
        tabs[static_cast<std::size_t>(count)] = size;
    }
    std::size_t start = 0;
    const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(count + 1, fields.size()));
    for (std::size_t index = 0; index < held; ++index) {
        fields[index] = std::string_view(line.data() + start, tabs[index] - start);
        start = tabs[index] + 1;
    }
    return count + 1;
}

// Reads the line, its numbers through `read_number`.
template <typename Number>
std::string read_line(std::string_view line, stored_purchase& purchase, std::uint64_t fields_not_held, bool padded,
                      Number read_number)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::array<std::string_view, field_count> fields;
    const std::uint64_t count = split_fields(line, fields, padded) + fields_not_held;
    if (count != field_count) {
        return std::to_string(count) + (count == 1 ? " field" : " fields") + ", not 5";
    }
    constexpr std::array<const char*, 3> number_names{"odometer reading", "fuel quantity", "total cost"};
    std::array<double, 3> numbers{};
    std::array<exact_decimal, 3> exact{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const std::string_view text = fields[2 + index];
        if (!read_number(text, numbers[index], exact[index])) {
            return std::string("the ") + number_names[index] + " is not a number";
        }
    }
    purchase = stored_purchase{fields[0], fields[1], numbers[0], numbers[1], numbers[2], exact[0], exact[1], exact[2]};
    return {};
}

}  // namespace

std::string read_record_line(std::string_view line, stored_purchase& purchase, std::uint64_t fields_not_held)
{
    return read_line(line, purchase, fields_not_held, false,
                     [](std::string_view text, double& value, exact_decimal& exact) {
                         return read_complete_number(text, value, &exact);
                     });
}

std::string read_record_line_padded(std::string_view line, stored_purchase& purchase, std::uint64_t fields_not_held)
{
    return read_line(line, purchase, fields_not_held, true, read_complete_number_padded);
}

std::size_t long_record_line::shrink(char* text, std::size_t size)
{
    std::size_t held = 0;
    std::size_t field = 0;
    for (std::size_t start = 0; start <= size;) {
        const void* found = std::memchr(text + start, '\t', size - start);
        const std::size_t end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
        const bool is_number = field >= 2 && field < field_count;
        std::size_t length = end - start;
        if (field == 0) {
            length = std::min(length, longest_date_);
        } else if (is_number) {
            length = std::min(length, longest_number);
        } else if (field >= field_count) {
            length = 0;  // past the fifth field only the count matters
        }
        if (field <= field_count) {
            std::memmove(text + held, text + start, length);
            held += length;
            // A number cut short must not read as a shorter number.
            if (is_number && length < end - start) {
                text[held - 1] = '?';
            }
            if (found != nullptr) {
                text[held++] = '\t';
            }
        } else if (found != nullptr) {
            ++fields_not_held_;
        }
        if (found == nullptr) {
            break;
        }
        start = end + 1;
        ++field;
    }
    return held;
}
