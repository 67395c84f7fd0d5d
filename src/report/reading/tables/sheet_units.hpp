#pragma once

#include "reading/tables/column_profile.hpp"
#include "reading/tables/header_words.hpp"
#include "reading/tables/table_layout.hpp"
#include "reading/tables/value_proofs.hpp"

#include <optional>
#include <string>
#include <vector>

// The units of a sheet's distances and fuel, in the order the evidence
// weighs: as --column names them; as an owner's own figure proves them (it
// is fuel over distance in one pair of units, and so tells which columns
// are the fuel and the distance too); as the headers name them, the other
// paired as they always go (gallons with miles, km with litres); as
// --units gives them; as the money suggests (euros go with km and litres,
// pounds with miles and litres); as the only units that give a figure a
// road vehicle can have. Where none of these tells and the choices would
// give different figures, no row is read.
struct sheet_units {
    const std::vector<std::string>& header;
    const std::vector<column_values>& columns;
    const std::vector<header_words>& words;
    table_layout& layout;
    const rows_in_time& cars;
    std::vector<std::string>& proofs;

    // Sets the layout's units and how they are known; returns why no row
    // can be read where they cannot be told, else nothing. Of several
    // `fuel_candidates`, the one an owner's figure proves is the fuel.
    std::string settle(std::optional<distance_unit> chosen_distance, std::optional<volume_unit> chosen_volume,
                       const std::optional<measure_units>& given, const std::vector<int>& fuel_candidates);
};
