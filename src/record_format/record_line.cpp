#include "record_line.hpp"

#include "number_text_form.hpp"

#include <array>
#include <cmath>

namespace {

#ifdef _WIN32
constexpr std::string_view line_end = "\r\n";
#else
constexpr std::string_view line_end = "\n";
#endif

constexpr std::size_t field_count = 5;

}  // namespace

const std::string_view record_line_end = line_end;

std::vector<std::string_view> record_line_pieces(std::string_view prefix, const purchase_entry& entry,
                                                 std::string& numbers)
{
    numbers = '\t' + format_number(entry.odometer) + '\t' + format_number(entry.fuel_quantity) + '\t' +
              format_number(entry.total_cost);
    numbers += line_end;
    return {prefix, entry.date, "\t", entry.car_type, numbers};
}

std::string record_line(const purchase_entry& entry)
{
    std::string numbers;
    std::string line;
    for (const std::string_view piece : record_line_pieces("", entry, numbers)) {
        line += piece;
    }
    return line;
}

std::string read_record_line(std::string_view line, stored_purchase& purchase)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::array<std::string_view, field_count> fields;
    std::size_t count = 0;
    while (true) {
        const std::size_t tab = line.find('\t');
        if (count < field_count) {
            fields[count] = line.substr(0, tab);
        }
        ++count;
        if (tab == std::string_view::npos) {
            break;
        }
        line.remove_prefix(tab + 1);
    }
    if (count != field_count) {
        return std::to_string(count) + (count == 1 ? " field" : " fields") + ", not 5";
    }
    constexpr std::array<const char*, 3> number_names{"odometer reading", "fuel quantity", "total cost"};
    std::array<double, 3> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const std::string_view text = fields[2 + index];
        if (!is_complete_number(text)) {
            return std::string("the ") + number_names[index] + " is not a number";
        }
        numbers[index] = number_from_text(text);
    }
    purchase = stored_purchase{fields[0], fields[1], numbers[0], numbers[1], numbers[2]};
    return {};
}
