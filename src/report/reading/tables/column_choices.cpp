/*
 * Splits a ROLE=COLUMN choice into a role with its units and the text that names a column, and
 * finds that column once a sheet's header is known. column_choice_named checks the role alone and
 * keeps the column's text as it stands, since it has no header to look in. choice_naming_no_column
 * later resolves each choice through column_named, holds the result to the sheet's width, and
 * words its refusal with column_title.
 */
#include "reading/tables/column_choices.hpp"

#include "reading/tables/name_matching.hpp"

#include <array>
#include <cstdlib>

namespace {

struct named_role {
    std::string_view name;
    role what;
    std::optional<distance_unit> distance;
    std::optional<volume_unit> volume;
};

// The unit is part of the name, so "uk-gallons" gives role::fuel with volume_unit::uk_gallons and
// no distance. The size is written out: a new role needs the 15 raised with it.
constexpr std::array<named_role, 15> named_roles{{
    {"date", role::date, std::nullopt, std::nullopt},
    {"car", role::car, std::nullopt, std::nullopt},
    {"odometer-km", role::odometer, distance_unit::km, std::nullopt},
    {"odometer-mi", role::odometer, distance_unit::miles, std::nullopt},
    {"trip-km", role::trip, distance_unit::km, std::nullopt},
    {"trip-mi", role::trip, distance_unit::miles, std::nullopt},
    {"litres", role::fuel, std::nullopt, volume_unit::litres},
    {"us-gallons", role::fuel, std::nullopt, volume_unit::us_gallons},
    {"uk-gallons", role::fuel, std::nullopt, volume_unit::uk_gallons},
    {"kg", role::fuel, std::nullopt, volume_unit::kilograms},
    {"total-cost", role::total_cost, std::nullopt, std::nullopt},
    {"unit-price", role::unit_price, std::nullopt, std::nullopt},
    {"full", role::full, std::nullopt, std::nullopt},
    {"partial", role::partial, std::nullopt, std::nullopt},
    {"missed", role::missed, std::nullopt, std::nullopt},
}};

}  // namespace

std::optional<column_choice> column_choice_named(std::string_view text)
{
    // The first equals sign parts role from column, so "trip-km=a=b" names the column "a=b".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = trimmed(text.substr(0, equals));
    column_choice choice;
    choice.column = std::string(trimmed(text.substr(equals + 1)));
    choice.written = std::string(trimmed(text));
    for (const named_role& each : named_roles) {
        if (same_name(name, each.name)) {
            choice.what = each.what;
            choice.distance = each.distance;
            choice.volume = each.volume;
            return choice;
        }
    }
    return std::nullopt;
}

int column_named(const std::vector<std::string>& header, std::string_view name)
{
    name = trimmed(name);
    // Headers are tried before numbers, so a column headed "3" is found by "3" wherever it stands;
    // of equal headers the first wins.
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (same_name(trimmed(header[column]), name)) {
            return static_cast<int>(column);
        }
    }
    char* end = nullptr;
    const std::string text(name);
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to 1000: "3" gives index 2, while "3a", "0" and a
    // number too large for long give -1. The sheet's width is not looked at, so a caller must
    // check the index against it.
    return !text.empty() && end != nullptr && *end == '\0' && number >= 1 && number <= 1000
               ? static_cast<int>(number - 1)
               : -1;
}

std::string column_title(const std::vector<std::string>& header, int column)
{
    // A column past the end of a short header is named by its position: index 6 gives "column 7".
    const std::string_view typed =
        static_cast<std::size_t>(column) < header.size() ? trimmed(header[static_cast<std::size_t>(column)]) : "";
    return typed.empty() ? "column " + std::to_string(column + 1) : std::string(typed);
}

std::optional<std::string> choice_naming_no_column(const std::vector<column_choice>& choices,
                                                   const std::vector<std::string>& header, std::size_t columns)
{
    for (const column_choice& choice : choices) {
        if (choice.column.empty()) {
            continue;  // the role left out
        }
        const int column = column_named(header, choice.column);
        // Catches a number past the sheet: "9" resolves to index 8, which a sheet of five columns
        // lacks.
        if (column >= 0 && static_cast<std::size_t>(column) < columns) {
            continue;
        }
        std::string names;
        for (std::size_t each = 0; each < header.size(); ++each) {
            names += (each == 0 ? "" : each + 1 == header.size() ? " and " : ", ") +
                     column_title(header, static_cast<int>(each));
        }
        return "--column " + choice.written + " names no column of this sheet, " +
               (header.empty() ? "whose rows have " + std::to_string(columns) + " columns"
                               : "whose columns are " + names) +
               ", so no purchase is read";
    }
    return std::nullopt;
}
