/*
 * Finds where a sheet keeps its dates by trying three places in order: a column of values read as
 * dates, three columns that make days together, then a column known by its header. The first that
 * succeeds ends the search, and a column the user chose skips it. The tries write into one shared
 * result, and a last step over the column settled on decides whether its cells are six-digit
 * dates.
 */
#include "reading/tables/sheet_dates.hpp"

#include "console/terminal_text.hpp"
#include "reading/tables/column_choices.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/table_dates.hpp"

#include <algorithm>

namespace {

// Serves one search: it keeps references to the caller's data, so it must not outlive the call,
// and find() adds to `found_` without resetting it.
class date_finder {
public:
    date_finder(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                const std::vector<column_values>& columns, const std::vector<header_words>& words,
                const std::vector<bool>& taken)
        : header_(header), rows_(rows), first_row_(first_row), columns_(columns), words_(words), taken_(taken)
    {
    }

    sheet_dates find(std::optional<int> chosen)
    {
        // A choice of -1 is a choice too: nothing is searched and the column stays -1.
        if (chosen) {
            found_.column = *chosen;
        } else if (!find_column() && !find_split()) {
            find_named();
        }
        const int column = found_.column;
        if (column >= 0 && static_cast<std::size_t>(column) < columns_.size()) {
            const column_values& cells = columns_[static_cast<std::size_t>(column)];
            // Six digits are asked about only where no cell read as a date. This serves a chosen
            // column as well as one from find_named(), which sets the column and leaves
            // `six_digits` to this step.
            if (cells.dates == 0 && cells.filled > 0 &&
                proves_six_digit_dates(rows_, first_row_, static_cast<std::size_t>(column))) {
                found_.six_digits = true;
                found_.proof = column_title(header_, column) + " holds six-digit dates year first (" +
                               quoted_value(first_filled(rows_, first_row_, column)) +
                               "), as only so its days go in order";
            }
        }
        return found_;
    }

private:
    bool free(std::size_t column) const { return column >= taken_.size() || !taken_[column]; }

    bool find_column()
    {
        int best = -1;
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            if (!free(column) || !columns_[column].mostly_dates()) {
                continue;
            }
            const auto rank = [this](std::size_t each) {
                // Pairs compare left to right, so a header that names the date beats any number of
                // dates: {true, 12} wins over {false, 30}. On equal pairs the leftmost column
                // stays.
                return std::make_pair(words_[each].proposes_role(role::date), columns_[each].dates);
            };
            if (best < 0 || rank(column) > rank(static_cast<std::size_t>(best))) {
                best = static_cast<int>(column);
            }
        }
        if (best < 0) {
            return false;
        }
        found_.column = best;
        const auto index = static_cast<std::size_t>(best);
        // A proof is given only where the header has a text that does not propose the date; a
        // blank or absent title gets none.
        if (index < header_.size() && !words_[index].proposes_role(role::date) && !trimmed(header_[index]).empty()) {
            found_.proof = column_title(header_, best) + " holds the dates";
        }
        return true;
    }

    // Columns the header names the day, the month and the year, whose
    // cells read as days together on most rows.
    bool find_split()
    {
        std::array<int, 3> parts{-1, -1, -1};
        const std::array<role, 3> roles{role::day, role::month, role::year};
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            for (std::size_t part = 0; part < parts.size(); ++part) {
                // The leftmost free column for a part wins; later ones with the same word are
                // passed over.
                if (free(column) && parts[part] < 0 && words_[column].proposes_role(roles[part])) {
                    parts[part] = static_cast<int>(column);
                }
            }
        }
        if (std::any_of(parts.begin(), parts.end(), [](int column) { return column < 0; })) {
            return false;
        }
        std::size_t filled = 0;
        std::size_t days = 0;
        for (std::size_t row = first_row_; row < rows_.size(); ++row) {
            const auto cell = [&](int column) { return trimmed(rows_.field(row, static_cast<std::size_t>(column))); };
            // A row with all three cells blank does not count. A row with one of them filled does,
            // and weighs against the split if it makes no date.
            if (!cell(parts[0]).empty() || !cell(parts[1]).empty() || !cell(parts[2]).empty()) {
                ++filled;
                days += split_cells_date(cell(parts[0]), cell(parts[1]), cell(parts[2])) ? 1U : 0U;
            }
        }
        // More than half must be days: 6 of 10 pass, 5 of 10 do not.
        if (filled == 0 || days * 2 <= filled) {
            return false;
        }
        found_.split = parts;
        return true;
    }

    // The column the header names the date, where its values are none of a
    // form one cell shows alone: six digits year first where their values
    // prove it, else the column the refusal names.
    void find_named()
    {
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            if (!free(column) || !words_[column].proposes_role(role::date) || columns_[column].filled == 0) {
                continue;
            }
            if (proves_six_digit_dates(rows_, first_row_, column)) {
                found_.column = static_cast<int>(column);
                return;
            }
            // The first such column is kept for the refusal, but the search goes on, as a later
            // one may still prove six digits.
            if (found_.unread < 0) {
                found_.unread = static_cast<int>(column);
            }
        }
    }

    const std::vector<std::string>& header_;
    const held_rows& rows_;
    std::size_t first_row_;
    const std::vector<column_values>& columns_;
    const std::vector<header_words>& words_;
    const std::vector<bool>& taken_;
    sheet_dates found_;
};

}  // namespace

sheet_dates find_sheet_dates(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                             const std::vector<column_values>& columns, const std::vector<header_words>& words,
                             const std::vector<bool>& taken, std::optional<int> chosen)
{
    return date_finder(header, rows, first_row, columns, words, taken).find(chosen);
}

std::string_view first_filled(const held_rows& rows, std::size_t first_row, int column)
{
    for (std::size_t row = first_row; row < rows.size(); ++row) {
        if (const std::string_view cell = trimmed(rows.field(row, static_cast<std::size_t>(column))); !cell.empty()) {
            return cell;
        }
    }
    return {};
}
