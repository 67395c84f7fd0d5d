#pragma once

#include <string>
#include <string_view>

// Whether two car types that the report counts apart look like one car
// typed another way once: the same letters but for accents (`Skoda` on a
// keyboard without `Š`), or one letter off (`Skdoa`, `Skod`, `Skodda`).
// A digit is never a letter off (`Golf 2`, `Golf 3` are two cars), nor is
// a letter in a name of fewer than four. Names that differ only in
// capitals are one car already (car_type_key), and not alike here.
bool alike_car_types(std::string_view one, std::string_view other);

// A car type's name as alike_car_types compares it: its small letters
// without accents, as characters. Two car types alike have the same
// letters, or letters that one deletion from each makes the same.
std::u32string car_type_letters(std::string_view car_type);
