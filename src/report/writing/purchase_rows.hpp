#pragma once

#include "figures/car_figures.hpp"
#include "reading/record_places.hpp"
#include "record_format/record_line.hpp"
#include "writing/report_rows.hpp"
#include "writing/text_table.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>

// The rows of --each, one per purchase. Values go out as they come. An
// aligned table needs every row's width before the first row: the
// purchases are measured as they come, then, once `measured`, handed again
// to be written.
class purchase_rows {
public:
    // With several record files (`with_file`), each row names its file
    // and its line there, as `places` tells.
    purchase_rows(std::ostream& output, figure_style style, economy_unit unit, const measure_units& units,
                  const record_places& places, bool with_file);

    void take(std::uint64_t line_number, const stored_purchase& purchase, const purchase_figures& figures);
    // Whether the purchases are to be handed again, and then the table's
    // headings are written and the rows after them: once every purchase
    // was measured.
    bool measured();

private:
    std::vector<std::string> cells(std::uint64_t line_number, const stored_purchase& purchase,
                                   const purchase_figures& figures) const;
    void write_table_row(const std::vector<std::string>& cells);

    std::ostream& output_;
    figure_style style_;
    economy_unit unit_;
    measure_units units_;
    bool measuring_;
    const record_places& places_;
    bool with_file_;
    text_table table_;
};
