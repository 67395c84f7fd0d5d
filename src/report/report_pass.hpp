#pragma once

#include "car_figures.hpp"
#include "purchase_reading.hpp"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

using purchase_action = std::function<void(std::uint64_t, const stored_purchase&, const purchase_figures&)>;

// One pass over the record file: the car types' totals, and `action` for
// every purchase with its figures. Only a pass given `diagnostics` names the
// lines it skips and the readings that go backwards, so a second pass over
// the same file repeats nothing.
class report_pass final : public purchase_visitor {
public:
    report_pass(std::string file_name, std::ostream* diagnostics, purchase_action action);

    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override;
    void skipped(std::uint64_t line_number, const std::string& reason) override;

    const car_totals& totals() const { return totals_; }

private:
    std::string file_name_;
    std::ostream* diagnostics_;
    purchase_action action_;
    car_totals totals_;
};
