/*
 * Works out which column of a hand-kept sheet plays which part, from the header's words and the
 * cells' values. One profiler gathers both per column, then fills a shared layout step by step:
 * the user's choices, the date, the car, the marks, money and fuel, the distance, and last the
 * units. A column given to a part is marked taken and later steps pass it over, so the order of
 * steps decides who gets a disputed column. What the values show is added to the proofs as
 * sentences, and a sheet that cannot be settled gets a refusal text.
 */
#include "reading/tables/sheet_profile.hpp"

#include "console/terminal_text.hpp"
#include "reading/tables/column_profile.hpp"
#include "reading/tables/header_words.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/sheet_units.hpp"
#include "reading/tables/sheet_dates.hpp"
#include "reading/tables/value_proofs.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The multiplication sign in UTF-8, set between the fuel and the price in the proof of a total.
constexpr std::string_view times = " \xC3\x97 ";

// `columns_`, `words_` and `taken_` share one numbering, the columns below `width_`. The profiler
// refers to its caller's data, and profile() moves the result out, so it is called once.
class sheet_profiler {
public:
    sheet_profiler(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                   char file_mark, const std::vector<column_choice>& choices,
                   const std::optional<measure_units>& units_given)
        : header_(header), rows_(rows), first_row_(first_row), choices_(choices), units_given_(units_given)
    {
        width_ = header.size();
        // Rows may be wider than the header: a header of 6 and a row of 8 give 8 columns, the last
        // two without words.
        for (std::size_t row = first_row; row < rows.size(); ++row) {
            width_ = std::max(width_, rows.width(row));
        }
        columns_in_file_ = width_;
        // A column --column names holds at least empty cells.
        for (const column_choice& choice : choices) {
            // A column of -1 becomes a width of 0 here and changes nothing; column 9 makes the
            // width at least 10.
            const int column = choice.column.empty() ? -1 : column_named(header, choice.column);
            width_ = std::max(width_, static_cast<std::size_t>(column + 1));
        }
        layout_.kept_by_hand = true;
        layout_.decimal_marks = decimal_marks_of(rows, first_row, file_mark);
        // Each column has its own decimal mark, and those still without one get the file's. This
        // must come before the cells are read, as they are read with these marks.
        layout_.decimal_marks.resize(width_, file_mark);
        layout_.decimal_mark = file_mark;
        columns_ = values_of_columns(rows, first_row, width_, layout_.decimal_marks);
        for (std::size_t column = 0; column < width_; ++column) {
            words_.push_back(column < header.size() ? words_of_header(header[column]) : header_words{});
        }
        taken_.assign(width_, false);
    }

    sheet_profile profile()
    {
        // Checked against the file's own columns, not the widened count, and before any role is
        // set.
        if (const std::optional<std::string> unnamed = choice_naming_no_column(choices_, header_, columns_in_file_)) {
            profile_.refusal = *unnamed;
            // A plain return would copy, as `profile_` is a member and not a local.
            return std::move(profile_);
        }
        take_choices();
        find_date();
        find_car();
        // Comes after the date and the car, so that the layout it is given holds both.
        // find_distance() and the units use the order it returns.
        cars_ = order_in_time(rows_, first_row_, layout_);
        find_marks();
        if (!find_money_and_fuel() || !find_distance()) {
            return std::move(profile_);
        }
        if (const std::optional<std::string> missing = missing_role()) {
            profile_.refusal = *missing;
            return std::move(profile_);
        }
        // The units come last, as they work from the finished roles and from the columns that may
        // each be the fuel.
        sheet_units units{header_, columns_, words_, layout_, cars_, profile_.proofs};
        if (const std::string refusal = units.settle(chosen_distance_, chosen_volume_, units_given_, fuel_candidates_);
            !refusal.empty()) {
            profile_.refusal = refusal;
        }
        if (layout_.has(role::unit_price)) {
            // The header can add hundredths but not take them away: a product proven at the scale
            // 0.01 stands even where the header names no such unit.
            layout_.price_in_hundredths =
                layout_.price_in_hundredths || words_[static_cast<std::size_t>(layout_.column(role::unit_price))].hundredths;
        }
        return std::move(profile_);
    }

private:
    std::string name(int column) const { return column_title(header_, column); }
    // A column once taken stays taken, even when its role later moves to another column. A column
    // of -1 marks nothing.
    void assign(role what, int column)
    {
        layout_.set(what, column, header_);
        if (column >= 0 && static_cast<std::size_t>(column) < width_) {
            taken_[static_cast<std::size_t>(column)] = true;
        }
    }
    bool free(std::size_t column) const { return !taken_[column]; }
    bool chosen(role what) const { return chosen_[static_cast<std::size_t>(what)]; }
    const column_values& values(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    // Filled on at least half the rows that have fuel (or of all rows).
    bool well_filled(std::size_t column) const
    {
        // Before the fuel is known the measure is all rows. After it, a sheet of 40 rows with fuel
        // on 30 asks for 15 filled cells, not 20.
        const std::size_t rows =
            layout_.has(role::fuel) ? values(layout_.column(role::fuel)).filled : rows_.size() - first_row_;
        return columns_[column].filled * 2 >= rows;
    }
    bool numeric(std::size_t column) const
    {
        return free(column) && columns_[column].mostly_numbers() && !words_[column].figure && !words_[column].other;
    }

    void take_choices()
    {
        for (const column_choice& choice : choices_) {
            const int column = choice.column.empty() ? -1 : column_named(header_, choice.column);
            // A column serves one role: chosen a second time, it is removed from the role that had
            // it, so the later choice wins. The earlier role still counts as chosen.
            if (column >= 0) {
                for (int& each : layout_.columns) {
                    each = each == column ? -1 : each;
                }
            }
            assign(choice.what, column);
            chosen_[static_cast<std::size_t>(choice.what)] = true;
            // A choice without a unit leaves the one given before; of several with units, the last
            // stands.
            chosen_distance_ = choice.distance ? choice.distance : chosen_distance_;
            chosen_volume_ = choice.volume ? choice.volume : chosen_volume_;
        }
        if (layout_.has(role::odometer)) {
            assign(role::trip, -1);  // the reading wins
        }
    }

    void find_date()
    {
        // A chosen date without a column is passed on as -1, which differs from no choice at all:
        // it stops the search for a date.
        const std::optional<int> given =
            chosen(role::date) ? std::optional<int>(layout_.column(role::date)) : std::nullopt;
        const sheet_dates dates = find_sheet_dates(header_, rows_, first_row_, columns_, words_, taken_, given);
        if (!dates.proof.empty()) {
            profile_.proofs.push_back(dates.proof);
        }
        unread_dates_ = dates.unread;
        // The three parts are found together or not at all, so testing the day is enough.
        if (dates.split[0] >= 0) {
            assign(role::day, dates.split[0]);
            assign(role::month, dates.split[1]);
            assign(role::year, dates.split[2]);
        }
        if (!given) {
            assign(role::date, dates.column);
        }
        layout_.dates_six_digits = dates.six_digits;
        if (dates.column >= 0 && static_cast<std::size_t>(dates.column) < width_) {
            const column_values& cells = values(dates.column);
            // Day first is the fallback as well as a finding, and `dates_proven` tells the two
            // apart. Four cells that read only day first and none that read only month first prove
            // it; none of either kind, or some of both, prove nothing.
            layout_.dates = cells.day_first_only > 0     ? date_order::day_first
                            : cells.month_first_only > 0 ? date_order::month_first
                                                         : date_order::day_first;
            layout_.dates_proven = (cells.day_first_only > 0) != (cells.month_first_only > 0);
            layout_.dates_year_last = cells.year_last > 0;
        }
    }

    // A car column holds words (or a few numbers, as a car's number), not
    // a column of values.
    void find_car()
    {
        if (chosen(role::car)) {
            return;
        }
        for (std::size_t column = 0; column < width_; ++column) {
            if (!free(column) || !words_[column].proposes_role(role::car)) {
                continue;
            }
            const column_values& cells = columns_[column];
            const std::size_t rows = rows_.size() - first_row_;
            // Mostly words pass, and so do whole numbers with few different values: at most 3, or
            // a quarter of the rows where that is more, so 40 rows allow 10 cars. A column with no
            // filled cell passes too.
            if (cells.numbers * 2 < cells.filled ||
                (cells.whole_numbers == cells.numbers && cells.distinct <= std::max<std::size_t>(3, rows / 4))) {
                assign(role::car, static_cast<int>(column));
                return;
            }
            // The search goes on after this, as a later column may still name the car.
            profile_.proofs.push_back(name(static_cast<int>(column)) + " holds numbers, so it names no car");
        }
    }

    // The owner's marks are a column of marks: yes or no, Full or Partial.
    void find_marks()
    {
        for (const role what : {role::full, role::partial, role::missed}) {
            if (chosen(what)) {
                continue;
            }
            for (std::size_t column = 0; column < width_ && !layout_.has(what); ++column) {
                if (!free(column) || !words_[column].proposes_role(what)) {
                    continue;
                }
                // An empty column is taken on its header's word, since no value speaks against it.
                if (columns_[column].mostly_marks() || columns_[column].filled == 0) {
                    assign(what, static_cast<int>(column));
                } else {
                    profile_.proofs.push_back(name(static_cast<int>(column)) + " holds amounts, not marks");
                }
            }
        }
        // Where no header gave a full or a partial column, the cells alone may: at least 3 fill
        // words that make up nine tenths of the filled cells. 9 of 10 are enough, 8 of 9 are not.
        // A choice of either role, even without a column, rules this out.
        if (!layout_.has(role::full) && !layout_.has(role::partial) && !chosen(role::full) && !chosen(role::partial)) {
            for (std::size_t column = 0; column < width_; ++column) {
                const column_values& cells = columns_[column];
                if (free(column) && cells.fill_words >= 3 && cells.fill_words * 10 >= cells.filled * 9) {
                    assign(role::full, static_cast<int>(column));
                    return;
                }
            }
        }
    }

    bool find_money_and_fuel();
    bool find_distance();
    std::optional<std::string> missing_role() const;

    const std::vector<std::string>& header_;
    const held_rows& rows_;
    std::size_t first_row_;
    const std::vector<column_choice>& choices_;
    const std::optional<measure_units>& units_given_;
    std::size_t width_ = 0;
    // The widest row or header, before the columns --column adds.
    std::size_t columns_in_file_ = 0;
    std::vector<column_values> columns_;
    std::vector<header_words> words_;
    std::vector<bool> taken_;
    std::array<bool, role_count> chosen_{};
    std::optional<distance_unit> chosen_distance_;
    std::optional<volume_unit> chosen_volume_;
    // Columns that may each be the fuel, where the values of money did not
    // tell: an owner's own figure may.
    std::vector<int> fuel_candidates_;
    // A column the header names the date, none of its values a date read.
    int unread_dates_ = -1;
    sheet_profile profile_;
    table_layout& layout_ = profile_.layout;
    rows_in_time cars_;
};

// The fuel, the total and the price per unit: a total that is the fuel
// times the price per unit on most rows proves all three, whatever their
// words; else the words, and for a lone "price", whether it or its ratio
// to the fuel holds steady.
bool sheet_profiler::find_money_and_fuel()
{
    std::vector<int> fuels;
    std::vector<int> totals;
    std::vector<int> prices;
    for (std::size_t column = 0; column < width_; ++column) {
        if (!numeric(column)) {
            continue;
        }
        const auto each = static_cast<int>(column);
        const header_words& says = words_[column];
        // A column may enter several lists, as one header can propose more than one role. The
        // lists hold what the words say; the search below weighs them but is not bound by them.
        if (says.proposes_role(role::fuel)) {
            fuels.push_back(each);
        }
        if (says.proposes_role(role::total_cost)) {
            totals.push_back(each);
        }
        if (says.proposes_role(role::unit_price)) {
            prices.push_back(each);
        }
    }
    // A chosen role is tried with its own column alone. Where the choice names none, that is -1,
    // and each triple with it is skipped, so no product is proven.
    const auto only = [this](role what, const std::vector<int>& some) {
        return chosen(what) ? std::vector<int>{layout_.column(what)} : some;
    };
    // Any column of numbers may be any of the three: the values decide,
    // the words only weigh among what they prove.
    std::vector<int> all;
    for (std::size_t column = 0; column < width_; ++column) {
        if (numeric(column)) {
            all.push_back(static_cast<int>(column));
        }
    }
    const std::vector<int> fuel_tries = only(role::fuel, all);
    const std::vector<int> price_tries = only(role::unit_price, all);
    const std::vector<int> total_tries = only(role::total_cost, all);
    struct triple {
        int fuel = -1;
        int price = -1;
        int total = -1;
        double scale = 1;
        rows_holding count;
        int agreement = 0;
    };
    std::optional<triple> best;
    // Tries the ordered triples of different columns, so the work grows with the cube of their
    // number: 10 columns of numbers give up to 720 triples, each at two scales.
    for (const int fuel : fuel_tries) {
        for (const int price : price_tries) {
            for (const int total : total_tries) {
                if (fuel < 0 || price < 0 || total < 0 || fuel == price || price == total || fuel == total) {
                    continue;
                }
                const auto is = [](const std::vector<int>& some, int column) {
                    return std::find(some.begin(), some.end(), column) != some.end();
                };
                // A price no word names as one is the steadier of the two.
                if (!is(prices, price) && spread_of(values(price)) > spread_of(values(fuel))) {
                    // Fuel times price gives the same product either way round, so the rows that
                    // hold cannot tell the two apart; their spread does.
                    continue;
                }
                // The second scale is for a price in hundredths: 40 litres at 150 make 60 only
                // when multiplied by 0.01.
                for (const double scale : {1.0, 0.01}) {
                    const rows_holding count = product_holds(values(fuel), values(price), values(total), scale);
                    // Counts how many of the three roles the header's words back. This ranks ahead
                    // of the number of rows that hold, so 2 on 20 rows beat 1 on 30; on equal
                    // pairs the triple found first stays.
                    const int agreement = int{is(fuels, fuel)} + int{is(prices, price)} + int{is(totals, total)};
                    if (count.proves() &&
                        (!best || std::make_pair(agreement, count.holds) > std::make_pair(best->agreement, best->count.holds))) {
                        best = triple{fuel, price, total, scale, count, agreement};
                    }
                }
            }
        }
    }
    // A proven product settles all three roles at once and skips the search by words below.
    if (best) {
        assign(role::fuel, best->fuel);
        assign(role::unit_price, best->price);
        assign(role::total_cost, best->total);
        layout_.price_in_hundredths = best->scale != 1.0;
        profile_.proofs.push_back(name(best->total) + " = " + name(best->fuel) + std::string(times) + name(best->price) +
                                  (best->scale != 1.0 ? " / 100" : "") + " on " +
                                  (best->count.holds == best->count.tried
                                       ? std::string("every row")
                                       : std::to_string(best->count.holds) + " of " + std::to_string(best->count.tried) +
                                             " rows"));
        return true;
    }
    if (!chosen(role::fuel)) {
        std::vector<int> filled;
        // One well-filled column is the fuel. Of several, the first is set for now and all are
        // kept as candidates for the units to settle. With none, the first the words name is
        // taken, however sparse. No fuel is set at this point, so well filled means on half of all
        // rows.
        for (const int fuel : fuels) {
            if (free(static_cast<std::size_t>(fuel)) && well_filled(static_cast<std::size_t>(fuel))) {
                filled.push_back(fuel);
            }
        }
        if (filled.size() == 1) {
            assign(role::fuel, filled.front());
        } else if (filled.size() > 1) {
            fuel_candidates_ = filled;  // an owner's figure may tell
            assign(role::fuel, filled.front());
        } else if (!fuels.empty() && free(static_cast<std::size_t>(fuels.front()))) {
            assign(role::fuel, fuels.front());
        }
    }
    // Passes over a column whose words also propose the other role: the loop over `totals` at the
    // end decides those by their values.
    const auto first_free = [this](const std::vector<int>& some, role not_also) {
        for (const int column : some) {
            if (free(static_cast<std::size_t>(column)) && !words_[static_cast<std::size_t>(column)].proposes_role(not_also)) {
                return column;
            }
        }
        return -1;
    };
    // Of several totals, the one that holds steadiest over the fuel: not
    // the owner's running sum.
    if (!chosen(role::total_cost)) {
        int total = -1;
        // Totals of 60, 62 and 61 beside a steady 40 of fuel keep a ratio near 1.5, while their
        // running sum of 60, 122 and 183 climbs from 1.5 to about 4.6. Without a fuel to divide
        // by, the first column stays.
        for (const int column : totals) {
            if (free(static_cast<std::size_t>(column)) &&
                !words_[static_cast<std::size_t>(column)].proposes_role(role::unit_price) &&
                (total < 0 || (layout_.has(role::fuel) &&
                               spread_of(values(column), &values(layout_.column(role::fuel))) <
                                   spread_of(values(total), &values(layout_.column(role::fuel)))))) {
                total = column;
            }
        }
        if (total >= 0) {
            assign(role::total_cost, total);
        }
    }
    if (!chosen(role::unit_price)) {
        if (const int price = first_free(prices, role::total_cost); price >= 0) {
            assign(role::unit_price, price);
        }
    }
    // A column named only "price" or "amount": the total or the price per
    // unit, as its values hold steady or their ratio to the fuel does.
    for (const int column : totals) {
        if (!free(static_cast<std::size_t>(column)) ||
            !words_[static_cast<std::size_t>(column)].proposes_role(role::unit_price)) {
            continue;
        }
        // With just one of the two roles filled, the column takes the other and its values are not
        // asked. With both filled, or no fuel to compare with, it is left alone.
        if (layout_.has(role::total_cost) != layout_.has(role::unit_price)) {
            assign(layout_.has(role::total_cost) ? role::unit_price : role::total_cost, column);
            continue;
        }
        if (layout_.has(role::total_cost) || !layout_.has(role::fuel)) {
            continue;
        }
        const double as_price = spread_of(values(column));
        const double as_total = spread_of(values(column), &values(layout_.column(role::fuel)));
        const std::string fuel_name = name(layout_.column(role::fuel));
        // A smaller spread is steadier. One must be less than half the other, and the larger at
        // least 0.15: 0.05 against 0.40 decides, while 0.04 against 0.10 does not and goes on to
        // the test of plausible prices.
        if (as_total * 2 < as_price && as_price >= 0.15) {
            assign(role::total_cost, column);
            profile_.proofs.push_back(name(column) + " is the total, as " + name(column) + " / " + fuel_name +
                                      " holds steady");
        } else if (as_price * 2 < as_total && as_total >= 0.15) {
            assign(role::unit_price, column);
            profile_.proofs.push_back(name(column) + " is the price per unit, as it holds steady and " + fuel_name +
                                      " does not");
        } else if (const std::optional<volume_unit> volume =
                       words_[static_cast<std::size_t>(layout_.column(role::fuel))].volume;
                   is_plausible_unit_price(median_of(values(column), &values(layout_.column(role::fuel))), volume) !=
                   is_plausible_unit_price(median_of(values(column)), volume)) {
            // Only one of the two makes a price per unit such as people pay.
            const bool total =
                is_plausible_unit_price(median_of(values(column), &values(layout_.column(role::fuel))), volume);
            // The branch is entered only when exactly one of the two medians is plausible, so
            // where the ratio is not, the column itself is the price.
            assign(total ? role::total_cost : role::unit_price, column);
            const std::string unit = !volume                               ? "unit"
                                     : *volume == volume_unit::litres      ? "litre"
                                     : *volume == volume_unit::kilograms   ? "kilogram"
                                                                           : "gallon";
            std::string proof = name(column);
            proof += total ? " is the total, as " + name(column) + " / " + fuel_name + " is a price people pay for a "
                           : std::string(" is the price per unit, as it is what people pay for a ");
            proof += unit;
            profile_.proofs.push_back(std::move(proof));
        } else {
            // Reached when the spreads do not decide and both medians, or neither, are plausible
            // prices. The false return makes profile() hand back this refusal at once, before the
            // distance is looked for.
            profile_.refusal = name(column) + " may be the total or the price per unit, and nothing in its values "
                               "tells which, so no row is read; --column total-cost=" + name(column) +
                               " or --column unit-price=" + name(column) + " says which.";
            return false;
        }
    }
    return true;
}

// The distance: a reading rises from fill to fill of each car, a trip
// does not; where both are given the reading wins, unless it is filled on
// few rows and the trip on most.
bool sheet_profiler::find_distance()
{
    // A chosen distance ends the search even where it has no column; missing_role() then decides
    // whether the sheet can be read.
    if (chosen(role::odometer) || chosen(role::trip)) {
        return true;
    }
    int odometer = -1;
    int trip = -1;
    const auto better = [this](int column, int than, role primary) {
        if (than < 0) {
            return true;
        }
        const auto rank = [this, primary](int each) {
            const auto index = static_cast<std::size_t>(each);
            // Filling counts before wording: a well-filled column beats a sparse one whose
            // likeliest role fits better. front() needs a column whose words propose something,
            // which the loop below checks before it calls this.
            return std::make_pair(well_filled(index), words_[index].proposes.front() == primary);
        };
        return rank(column) > rank(than);
    };
    for (std::size_t column = 0; column < width_; ++column) {
        if (!numeric(column) ||
            !(words_[column].proposes_role(role::odometer) || words_[column].proposes_role(role::trip))) {
            continue;
        }
        const auto each = static_cast<int>(column);
        // The values decide on which side a column competes, not its header: one headed as a trip
        // whose values rise for the cars stands as a reading.
        if (rises_throughout(columns_[column], cars_)) {
            odometer = better(each, odometer, role::odometer) ? each : odometer;
        } else {
            trip = better(each, trip, role::trip) ? each : trip;
        }
    }
    // With fuel on all of 40 rows, a reading on 8 gives way to a trip on 35. Money and fuel are
    // settled first, so well filled is measured here by the rows with fuel, where a fuel was
    // found.
    if (odometer >= 0 && trip >= 0 && !well_filled(static_cast<std::size_t>(odometer)) &&
        well_filled(static_cast<std::size_t>(trip))) {
        profile_.proofs.push_back(name(odometer) + " is filled on " + std::to_string(values(odometer).filled) + " of " +
                                  std::to_string(rows_.size() - first_row_) + " rows, so " + name(trip) +
                                  " gives the distances");
        odometer = -1;
    }
    if (odometer >= 0) {
        assign(role::odometer, odometer);
    } else if (trip >= 0) {
        assign(role::trip, trip);
        // Said only where the header's likeliest role was the reading and the values showed
        // otherwise.
        if (words_[static_cast<std::size_t>(trip)].proposes.front() == role::odometer) {
            profile_.proofs.push_back(name(trip) + " goes up and down, so it is the distance since the last purchase");
        }
    }
    // True also when no distance was found, which missing_role() turns into a refusal.
    return true;
}

std::optional<std::string> sheet_profiler::missing_role() const
{
    const auto missing = [](role what, std::string_view choice) {
        return "no column of this sheet holds " + std::string(role_words(what)) +
               ", so no purchase can be read; --column " + std::string(choice) +
               " names it, by its header or its number.";
    };
    // Comes before the general refusal, as it can name the column and quote a cell of it. A date
    // split over three columns counts through its day.
    if (!layout_.has(role::date) && !layout_.has(role::day) && unread_dates_ >= 0) {
        return name(unread_dates_) + " holds no date in a form the report reads (its " +
               std::to_string(values(unread_dates_).filled) + " cells, as " +
               quoted_value(first_filled(rows_, first_row_, unread_dates_)) +
               "), so no purchase can be read; --column date=COLUMN names the column of the dates.";
    }
    if (!layout_.has(role::date) && !layout_.has(role::day)) {
        return missing(role::date, "date=COLUMN");
    }
    if (!layout_.has(role::fuel)) {
        return missing(role::fuel, "litres=COLUMN (or us-gallons, uk-gallons, kg)");
    }
    if (!layout_.has(role::odometer) && !layout_.has(role::trip)) {
        return missing(role::odometer, "odometer-km=COLUMN (or odometer-mi, trip-km, trip-mi)");
    }
    // The money is not required: a sheet with neither a total nor a price per unit passes this
    // check.
    return std::nullopt;
}

}  // namespace

sheet_profile profile_sheet(const std::vector<std::string>& header, const held_rows& rows, std::size_t first_row,
                            char file_mark, const std::vector<column_choice>& choices,
                            const std::optional<measure_units>& units_given)
{
    return sheet_profiler(header, rows, first_row, file_mark, choices, units_given).profile();
}
