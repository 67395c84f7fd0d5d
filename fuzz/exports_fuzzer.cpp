// Reads any bytes as one app's export, the app picked by the first byte,
// through check_table: every purchase handed on is plausible and named by a
// line of the input, every row skipped is named in one line, no record goes
// missing, the tokenizer splits it as its plain twin does, and the same
// export with a byte-order mark, with CR LF line ends or with every field
// quoted reads the same.
#include "reading/tables/app_formats.hpp"
#include "reading_checks.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    table_setup setup;
    setup.kind = static_cast<export_kind>(1 + data[0] % app_formats().size());
    setup.file_stem = "fuzz";
    check_table(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), setup);
    return 0;
}
