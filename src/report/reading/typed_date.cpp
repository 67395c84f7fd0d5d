/*
 * Packs a typed date into one 64-bit number and turns it back into text, runs or a day. The
 * factory tries the packed form first and otherwise appends the text to a pool that the caller
 * owns; the lowest bit tells the two apart, and the readers branch on it before touching the other
 * bits. A value held in the pool must therefore be read with the same pool it was made with, and
 * that pool may only grow.
 */
#include "reading/typed_date.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// The bits of a date held as its runs: the lowest 0, then the separator's
// place in `separators`, then each run's length less one (two bits), then
// each run's value (fourteen bits, for up to four digits). Held in the
// pool: the lowest bit 1, and the text's place in the pool in the top half,
// where it follows its length in four bytes.
constexpr std::string_view separators = "/.-";
// The fields must not overlap: the separator takes bits 1 and 2, the lengths bits 3 to 8, and the
// values start at bits 9, 23 and 37, so the last ends at bit 50.
constexpr int separator_shift = 1;
constexpr int length_shift = 3;
constexpr int value_shift = 9;
constexpr int value_bits = 14;
constexpr std::size_t longest_run = 4;
constexpr int pool_shift = 32;
constexpr std::size_t length_bytes = sizeof(std::uint32_t);

}  // namespace

typed_date typed_date::of(std::string_view text, std::string& pool)
{
    if (const std::optional<date_parts> split = split_date(text); split && split->count == 3) {
        const bool short_runs = std::all_of(split->runs.begin(), split->runs.end(),
                                            [](const digit_run& run) { return run.length <= longest_run; });
        if (short_runs) {
            std::uint64_t bits = static_cast<std::uint64_t>(separators.find(split->separator)) << separator_shift;
            for (std::size_t index = 0; index < split->runs.size(); ++index) {
                const digit_run& run = split->runs[index];
                // A length of 1 to 4 is stored as 0 to 3 to fit two bits; it keeps the leading
                // zero of 09, which the value 9 loses.
                bits |= static_cast<std::uint64_t>(run.length - 1) << (length_shift + 2 * index);
                bits |= static_cast<std::uint64_t>(run.value) << (value_shift + value_bits * index);
            }
            return typed_date(bits);
        }
    }
    constexpr std::size_t largest_pool = std::numeric_limits<std::uint32_t>::max();
    // Compared before subtracting, since the sizes are unsigned and would wrap round near the
    // limit.
    const std::size_t room = pool.size() + length_bytes < largest_pool ? largest_pool - pool.size() - length_bytes : 0;
    const auto length = static_cast<std::uint32_t>(std::min(text.size(), room));
    const std::uint64_t place = pool.size() < largest_pool ? pool.size() : 0;
    if (pool.size() < largest_pool) {
        char length_text[length_bytes];
        std::memcpy(length_text, &length, length_bytes);
        pool.append(length_text, length_bytes);
        pool.append(text.substr(0, length));
    }
    return typed_date((place << pool_shift) | 1U);
}

date_parts typed_date::parts() const
{
    date_parts split;
    split.count = 3;
    split.separator = separators[(bits_ >> separator_shift) & 3U];
    for (std::size_t index = 0; index < split.runs.size(); ++index) {
        split.runs[index].length = ((bits_ >> (length_shift + 2 * index)) & 3U) + 1;
        split.runs[index].value =
            static_cast<int>((bits_ >> (value_shift + value_bits * index)) & ((1U << value_bits) - 1));
    }
    return split;
}

std::string_view typed_date::text(const std::string& pool, std::string& buffer) const
{
    if (in_pool()) {
        const auto place = static_cast<std::size_t>(bits_ >> pool_shift);
        // A place the pool does not reach gives an empty text; the check also keeps substr from
        // throwing.
        if (place + length_bytes > pool.size()) {
            return {};
        }
        std::uint32_t length = 0;
        // Copied bytewise, as a place in the pool need not be aligned for a four-byte number.
        std::memcpy(&length, pool.data() + place, length_bytes);
        return std::string_view(pool).substr(place + length_bytes, length);
    }
    const date_parts split = parts();
    buffer.clear();
    for (std::size_t index = 0; index < split.runs.size(); ++index) {
        if (index > 0) {
            buffer += split.separator;
        }
        const std::string digits = std::to_string(split.runs[index].value);
        // Pads with the zeros typed: value 9 of length 2 gives one zero, then 9. The min keeps the
        // unsigned difference from wrapping.
        buffer.append(split.runs[index].length - std::min(digits.size(), split.runs[index].length), '0');
        buffer += digits;
    }
    return buffer;
}

date_reading typed_date::read(date_order order, const std::string& pool) const
{
    if (in_pool()) {
        std::string unused;
        return read_date(text(pool, unused), order);
    }
    return read_date_parts(parts(), order);
}

bool typed_date::is_iso_day() const
{
    if (in_pool()) {
        return false;
    }
    const date_parts split = parts();
    // Judges the form alone: the month and the day are not checked against the calendar.
    return split.count == 3 && split.separator == '-' && split.runs[0].length == 4 && split.runs[1].length == 2 &&
           split.runs[2].length == 2;
}
