#include "figures/name_table.hpp"

#include <cstring>
#include <utility>

namespace {

std::uint64_t load_8(const char* at)
{
    std::uint64_t block = 0;
    std::memcpy(&block, at, 8);
    return block;
}

std::uint64_t load_4(const char* at)
{
    std::uint32_t block = 0;
    std::memcpy(&block, at, 4);
    return block;
}

// The word's first and last bytes as two numbers: all of a word of at most
// 16 bytes (of a shorter one, some bytes twice).
std::pair<std::uint64_t, std::uint64_t> ends_of(std::string_view name)
{
    const char* at = name.data();
    const std::size_t size = name.size();
    if (size >= 8) {
        return {load_8(at), load_8(at + size - 8)};
    }
    if (size >= 4) {
        return {load_4(at), load_4(at + size - 4)};
    }
    if (size > 0) {
        return {static_cast<unsigned char>(at[0]) | std::uint64_t{static_cast<unsigned char>(at[size / 2])} << 8 |
                    std::uint64_t{static_cast<unsigned char>(at[size - 1])} << 16,
                0};
    }
    return {0, 0};
}

}  // namespace

std::uint64_t name_table::hash_of(std::string_view name)
{
    // The bytes past the first and last eight, eight at a time; then the
    // ends, each mixed in by a multiplication.
    std::uint64_t hash = 0x9E3779B97F4A7C15U ^ name.size();
    for (std::size_t at = 8; at + 8 < name.size(); at += 8) {
        hash = (hash ^ load_8(name.data() + at)) * 0xBF58476D1CE4E5B9U;
        hash ^= hash >> 31;
    }
    const auto [first, last] = ends_of(name);
    hash = (hash ^ first) * 0xBF58476D1CE4E5B9U;
    hash = (hash ^ (hash >> 31) ^ last) * 0x94D049BB133111EBU;
    return hash ^ (hash >> 29);
}

bool name_table::same(std::string_view one, std::string_view other)
{
    // The ends of a word of at most 16 bytes are all of it: short words,
    // nearly all, are compared in registers.
    return one.size() == other.size() && (one.size() > 16 ? one == other : ends_of(one) == ends_of(other));
}

std::optional<std::size_t> name_table::find(std::string_view name) const
{
    const std::uint64_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const slot& each = slots_[at];
        if (each.index == empty) {
            return std::nullopt;
        }
        if (each.hash == hash && same(each.name, name)) {
            return each.index;
        }
    }
}

void name_table::add(std::string_view name, std::size_t index)
{
    // At most half full, so a search ends soon at an empty slot.
    if (2 * (count_ + 1) > slots_.size()) {
        grow();
    }
    const std::uint64_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at].index != empty) {
        at = (at + 1) & mask;
    }
    slots_[at] = {hash, name, index};
    ++count_;
}

void name_table::grow()
{
    std::vector<slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const slot& each : old) {
        if (each.index != empty) {
            std::size_t at = static_cast<std::size_t>(each.hash) & mask;
            while (slots_[at].index != empty) {
                at = (at + 1) & mask;
            }
            slots_[at] = each;
        }
    }
}
