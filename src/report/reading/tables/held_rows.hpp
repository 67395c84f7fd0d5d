#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rows of a table held until its layout is fixed, each held once: their
// fields in one text, each field's end beside it.
class held_rows {
public:
    void add(std::uint64_t line, const std::vector<std::string_view>& fields);
    void clear();

    std::size_t size() const { return rows_.size(); }
    // The bytes held, fields and their ends.
    std::size_t bytes() const { return text_.size() + ends_.size() * sizeof(std::size_t); }
    std::uint64_t line(std::size_t index) const { return rows_[index].line; }
    std::size_t width(std::size_t index) const { return rows_[index].count; }
    // A row's field; empty past its last.
    std::string_view field(std::size_t row, std::size_t column) const;
    void fields(std::size_t row, std::vector<std::string_view>& into) const;

private:
    struct held_row {
        std::uint64_t line;
        std::size_t first;  // its first field's index in `ends_`
        std::size_t count;
    };
    std::string text_;
    std::vector<std::size_t> ends_;
    std::vector<held_row> rows_;
};
