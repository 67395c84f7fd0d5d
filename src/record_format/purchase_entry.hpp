#pragma once

#include <string>

// One fuel purchase: what the recorder reads at the console and stores as
// one record line, and what the report reads back from that line.
struct purchase_entry {
    std::string date;
    std::string car_type;
    // Zero until a read assigns them, so a field whose read never happened
    // holds a defined value.
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;
};
