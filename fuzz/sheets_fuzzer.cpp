// Reads any bytes as a sheet of its owner's own, by its header or, where
// the first byte is odd, by --column's choices, through check_table: every
// purchase handed on is plausible and named by a line of the input, every
// row skipped is named in one line, no record goes missing, the tokenizer
// splits it as its plain twin does, and the same sheet with a byte-order
// mark, with CR LF line ends or with every field quoted reads the same.
#include "reading_checks.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    table_setup setup;
    setup.kind = export_kind::sheet;
    setup.file_stem = "fuzz";
    if (data[0] % 2 == 1) {
        for (const char* text : {"date=1", "odometer-km=2", "litres=3", "total-cost=4"}) {
            setup.choices.push_back(*column_choice_named(text));
        }
    }
    if (data[0] % 4 >= 2) {
        setup.units_given = measure_units{};
    }
    check_table(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), setup);
    return 0;
}
