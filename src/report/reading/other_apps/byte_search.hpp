#pragma once

#include <cstdint>
#include <cstring>

// Searches of a row's bytes eight at a time, in a word: the fields of an
// export are many and short, where a call per field costs more than the
// search.
namespace byte_search {

constexpr std::uint64_t ones = 0x0101010101010101U;
constexpr std::uint64_t highs = 0x8080808080808080U;
constexpr std::uint64_t lows = ~highs;

// The high bit of each byte of `word` that equals `byte`, and of no other:
// a byte's low seven bits plus 0x7F carry into its high bit where any is
// set, and never into the next byte.
inline std::uint64_t equal_bytes(std::uint64_t word, char byte)
{
    const std::uint64_t difference = word ^ (ones * static_cast<unsigned char>(byte));
    return ~(((difference & lows) + lows) | difference) & highs;
}

inline std::uint64_t load(const char* from)
{
    std::uint64_t word = 0;
    std::memcpy(&word, from, sizeof word);
    return word;
}

// The index of the lowest byte marked in `marks`, as stored in memory.
inline unsigned first_marked(std::uint64_t marks)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return static_cast<unsigned>(__builtin_clzll(marks)) / 8;
#else
    return static_cast<unsigned>(__builtin_ctzll(marks)) / 8;
#endif
}

// The first byte from `from` that is `byte`, or `end`.
inline const char* first_of(const char* from, const char* end, char byte)
{
    while (end - from >= 8) {
        if (const std::uint64_t marks = equal_bytes(load(from), byte)) {
            return from + first_marked(marks);
        }
        from += 8;
    }
    while (from != end && *from != byte) {
        ++from;
    }
    return from;
}

// Whether the bytes from `from` to `end` hold `byte` an odd number of times.
inline bool odd_count(const char* from, const char* end, char byte)
{
    unsigned count = 0;
    while (end - from >= 8) {
        count += static_cast<unsigned>(__builtin_popcountll(equal_bytes(load(from), byte)));
        from += 8;
    }
    for (; from != end; ++from) {
        count += *from == byte ? 1U : 0U;
    }
    return (count & 1U) != 0;
}

}  // namespace byte_search
