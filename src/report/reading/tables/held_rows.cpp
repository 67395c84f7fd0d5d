/*
 * Packs the fields of successive rows into one text and keeps where each ends; the views it gives
 * back last only until the next add() or clear().
 */
#include "reading/tables/held_rows.hpp"

void held_rows::add(std::uint64_t line, const std::vector<std::string_view>& fields)
{
    rows_.push_back({line, ends_.size(), fields.size()});
    for (const std::string_view field : fields) {
        text_.append(field);
        ends_.push_back(text_.size());
    }
}

void held_rows::clear()
{
    text_ = {};
    ends_ = {};
    rows_ = {};
}

std::string_view held_rows::field(std::size_t row, std::size_t column) const
{
    const held_row& each = rows_[row];
    if (column >= each.count) {
        return {};
    }
    const std::size_t index = each.first + column;
    // A field starts where the one before it ends, across rows too: ends 3, 5, 9 put field 2 at
    // bytes 5 to 8.
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
}

void held_rows::fields(std::size_t row, std::vector<std::string_view>& into) const
{
    into.clear();
    for (std::size_t column = 0; column < rows_[row].count; ++column) {
        into.push_back(field(row, column));
    }
}
