#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A table from words to their indexes, looked up once for every line of a
// record file: open addressing with a hash that reads a word eight bytes at
// a time, so a car type of a dozen letters costs a few dozen instructions
// however many car types the file has. It holds views of the words, which
// must outlive it.
class name_table {
public:
    std::optional<std::size_t> find(std::string_view name) const;
    // Adds a word not in the table, with its index.
    void add(std::string_view name, std::size_t index);

private:
    struct slot {
        std::uint64_t hash = 0;
        std::string_view name;
        std::size_t index = empty;
    };
    static constexpr std::size_t empty = ~std::size_t{0};

    static std::uint64_t hash_of(std::string_view name);
    static bool same(std::string_view one, std::string_view other);
    void grow();

    std::vector<slot> slots_ = std::vector<slot>(16);
    std::size_t count_ = 0;
};
