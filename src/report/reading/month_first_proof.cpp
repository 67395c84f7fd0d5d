#include "month_first_proof.hpp"

#include "calendar_date.hpp"
#include "purchase_reading.hpp"

#include <limits>

namespace {

// Thrown to stop reading at the first date that reads only day first: a
// day-first file says so within its first weeks, so the proof costs little
// where it proves nothing.
struct read_day_first {};

class date_witness final : public purchase_visitor {
public:
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        const bool day_first = read_date(purchase.date, date_order::day_first).problem == date_problem::none;
        const bool month_first = read_date(purchase.date, date_order::month_first).problem == date_problem::none;
        if (day_first && !month_first) {
            throw read_day_first();
        }
        if (month_first && !day_first && !proof) {
            proof = month_first_proof{line_number, std::string(purchase.date)};
        }
    }
    void skipped(std::uint64_t, const std::string&, bool) override {}

    std::optional<month_first_proof> proof;
};

}  // namespace

std::optional<month_first_proof> prove_month_first(std::istream& file, std::size_t longest_date)
{
    date_witness witness;
    try {
        read_purchases(file, std::numeric_limits<std::uint64_t>::max(), longest_date, witness);
    } catch (const read_day_first&) {
        return std::nullopt;
    }
    return witness.proof;
}
