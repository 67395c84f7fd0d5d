#pragma once

#include "record_format/exact_decimal.hpp"
#include "record_format/purchase_entry.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The record line: the five fields of a purchase joined by tabs, the three
// numbers in the number text form, ending in the platform's text line end.
// The recorder writes it, the report reads it; both sides live here.

// The line end the recorder writes: carriage return and line feed on
// Windows, line feed elsewhere. The report reads either.
extern const std::string_view record_line_end;

// The record line in pieces, ready for one gathering write: `prefix` (a line
// end the file lacks, or nothing), the date, a tab, the car type, and the
// numbers with their tabs and the line end, composed into `numbers`. The
// words are not copied, so a long one costs no second copy.
std::vector<std::string_view> record_line_pieces(std::string_view prefix, const purchase_entry& entry,
                                                 std::string& numbers);

// The whole record line as one text.
std::string record_line(const purchase_entry& entry);

// How a purchase filled the tank. A record line is always a full fill; the
// exports of other fuel apps mark a partial fill, and the first purchase
// recorded after one that was not.
enum class fill_mark : std::uint8_t {
    full,
    partial,
    after_missed,
    // Marked a new start (a reset): like the first after a missed fill.
    reset,
};

// How a purchase gives its reading. A record line always holds the
// reading itself; a person's sheet may hold the distance since the car's
// last purchase instead (a trip), summed into readings once the purchases
// are in the order of their dates, or leave either unknown.
enum class reading_form : std::uint8_t {
    reading,
    trip,
    // A trip not noted: the stretch starts afresh at the reading so far.
    trip_unknown,
    // A reading not known: the fuel joins the next purchase with one.
    reading_unknown,
};

// One stored line as read back: the words point into the line.
struct stored_purchase {
    std::string_view date;
    std::string_view car_type;
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;
    // The same numbers exactly as stored, where they fit, so that sums read
    // as the sums of what was typed.
    exact_decimal exact_odometer{};
    exact_decimal exact_fuel_quantity{};
    exact_decimal exact_total_cost{};
    fill_mark fill = fill_mark::full;
    // Fuel sold by the kilogram (gas), as an export may say: its quantity
    // is in kilograms. A record line's is always in litres.
    bool by_weight = false;
    reading_form form = reading_form::reading;
    // Whether its cost is known: a person's sheet may leave it out, where a
    // record line never does. An unknown cost is held as 0 and counted in
    // no sum of money.
    bool cost_known = true;
    // Likewise its fuel: a fill its owner marked unknown ("unk", "?"), held
    // as none; its stretch has no figure.
    bool fuel_known = true;
    // Of the stretch this purchase ends, the kilometres driven on another
    // tank's fuel (a car with two fuels), which its figure leaves out.
    double excluded_distance = 0;
};

// Reads one line of the record file, without its line feed (a carriage
// return before it is dropped here). Returns an empty text when the line
// holds five tab-separated fields whose last three are complete numbers,
// filling `purchase`; otherwise why it does not, in a few words.
// `fields_not_held` counts fields a long line lost while it was read.
std::string read_record_line(std::string_view line, stored_purchase& purchase, std::uint64_t fields_not_held = 0);
// The same, for a line followed in memory by at least sixteen bytes that
// may be read (a line of a buffer kept so): read many bytes at a time.
std::string read_record_line_padded(std::string_view line, stored_purchase& purchase,
                                    std::uint64_t fields_not_held = 0);

// A record line too long to hold, cut down while it is read to what
// reading it needs: the date up to `longest_date` bytes, the car type
// whole, each number up to a few thousand bytes (a longer one reads as no
// number), and of any further fields only how many there are. So a file
// of the wrong kind, one endless line with no tab, costs no more memory
// than a block, while the long car types the recorder stores are read.
class long_record_line {
public:
    static constexpr std::size_t whole_date = static_cast<std::size_t>(-1);

    explicit long_record_line(std::size_t longest_date) : longest_date_(longest_date) {}

    // Cuts the unfinished line in `text`, of `size` bytes, in place, and
    // returns the bytes it holds now.
    std::size_t shrink(char* text, std::size_t size);
    // Fields dropped from the line since the last `next_line`.
    std::uint64_t fields_not_held() const { return fields_not_held_; }
    void next_line() { fields_not_held_ = 0; }

private:
    std::size_t longest_date_;
    std::uint64_t fields_not_held_ = 0;
};
