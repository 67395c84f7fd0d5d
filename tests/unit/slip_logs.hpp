#pragma once

// Logs of one fill a line, made for the tests of slips, and what a pass over
// one finds: each line's figures and note, the problem lines, the car
// types' sums.
#include "figures/report_pass.hpp"
#include "writing/line_problems.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct fill {
    fill(double reading, double fuel, double money, std::string car = "Sedan")
        : odometer(reading), litres(fuel), cost(money), car_type(std::move(car))
    {
    }
    double odometer;
    double litres;
    double cost;
    std::string car_type;
    // The note a slip put in here should get.
    std::string slip;
};

// Twelve steady fills from 10000 km, then the changes of a case.
std::vector<fill> steady(int count = 12, double from = 10000);

std::string record_text(const std::vector<fill>& fills);

// A log through a pass: each line's figures and note, the problem lines,
// the car types' sums.
struct judged_log {
    explicit judged_log(const std::vector<fill>& fills, bool as_recorded = false);

    // The lines in question, with their notes.
    const std::map<std::uint64_t, std::string>& in_question() const { return notes; }
    const period_sums& car(std::size_t index = 0) const { return pass.totals().cars().at(index).sums; }

    std::ostringstream problem_text;
    line_problems problems;
    std::unique_ptr<purchase_log> log;
    report_pass pass;
    std::map<std::uint64_t, purchase_figures> lines;
    std::map<std::uint64_t, std::string> notes;
};

