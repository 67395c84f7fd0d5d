#include "record_line.hpp"

#include "number_text_form.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

#ifdef _WIN32
constexpr std::string_view line_end = "\r\n";
#else
constexpr std::string_view line_end = "\n";
#endif

constexpr std::size_t field_count = 5;
// Far longer than any number the recorder writes (at most two dozen
// characters), and than any a person types.
constexpr std::size_t longest_number = 4096;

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

std::string read_record_line(std::string_view line, stored_purchase& purchase, std::uint64_t fields_not_held)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::array<std::string_view, field_count> fields;
    std::uint64_t count = 0;
    while (true) {
        const std::size_t tab = line.find('\t');
        if (count < field_count) {
            fields[static_cast<std::size_t>(count)] = line.substr(0, tab);
        }
        ++count;
        if (tab == std::string_view::npos) {
            break;
        }
        line.remove_prefix(tab + 1);
    }
    count += fields_not_held;
    if (count != field_count) {
        return std::to_string(count) + (count == 1 ? " field" : " fields") + ", not 5";
    }
    constexpr std::array<const char*, 3> number_names{"odometer reading", "fuel quantity", "total cost"};
    std::array<double, 3> numbers{};
    std::array<exact_decimal, 3> exact{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const std::string_view text = fields[2 + index];
        if (!read_complete_number(text, numbers[index], &exact[index])) {
            return std::string("the ") + number_names[index] + " is not a number";
        }
    }
    purchase = stored_purchase{fields[0], fields[1], numbers[0], numbers[1], numbers[2], exact[0], exact[1], exact[2]};
    return {};
}

std::size_t long_record_line::shrink(char* text, std::size_t size)
{
    std::size_t held = 0;
    std::size_t field = 0;
    for (std::size_t start = 0; start <= size;) {
        const void* found = std::memchr(text + start, '\t', size - start);
        const std::size_t end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
        const bool is_number = field >= 2 && field < field_count;
        std::size_t length = end - start;
        if (field == 0) {
            length = std::min(length, longest_date_);
        } else if (is_number) {
            length = std::min(length, longest_number);
        } else if (field >= field_count) {
            length = 0;  // past the fifth field only the count matters
        }
        if (field <= field_count) {
            std::memmove(text + held, text + start, length);
            held += length;
            // A number cut short must not read as a shorter number.
            if (is_number && length < end - start) {
                text[held - 1] = '?';
            }
            if (found != nullptr) {
                text[held++] = '\t';
            }
        } else if (found != nullptr) {
            ++fields_not_held_;
        }
        if (found == nullptr) {
            break;
        }
        start = end + 1;
        ++field;
    }
    return held;
}
