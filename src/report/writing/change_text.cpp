/*
 * Puts lasting consumption changes and seasonal swings into sentences, and the changes also into
 * tab-separated rows. write_change_lines builds its lines from change_words and season_words;
 * write_change_values writes the same changes as rows and leaves the seasons out. Levels arrive in
 * litres per 100 km and are converted to the unit only where they are printed, while the
 * percentage is taken from the litres, so its sign means the same in every unit.
 */
#include "writing/change_text.hpp"

#include "console/terminal_text.hpp"
#include "writing/figure_text.hpp"
#include "writing/report_rows.hpp"

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr std::array<const char*, 12> month_names{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};

// `first` runs from 1 to 12. The remainder picks the month after it and wraps at the end of the
// year: 12 reads index 11 and then 12 % 12 = 0, giving "December–January".
std::string month_pair(int first)
{
    return std::string(month_names[static_cast<std::size_t>(first - 1)]) + "\u2013" +
           month_names[static_cast<std::size_t>(first % 12)];
}

// The change in fuel per distance, as a share: 0.12 for 12 % more.
double change_share(const consumption_change& change)
{
    // From 11.9 to 13.3 this is 13.3 / 11.9 − 1, about 0.118, which the words round to 12 %.
    return change.after_litres_per_100km / change.before_litres_per_100km - 1;
}

}  // namespace

std::string change_words(const consumption_change& change, economy_unit unit)
{
    // Direction follows fuel per distance, so in a unit of distance per fuel "rose" goes with a
    // second figure lower than the first.
    const double share = change_share(change);
    return std::string("consumption ") + (share > 0 ? "rose " : "fell ") + rounded_figure(std::fabs(share) * 100, 0) +
           " % from " + month_names[static_cast<std::size_t>(change.from.month - 1)] + ' ' +
           std::to_string(change.from.year) + " (" + rounded_figure(in_unit(change.before_litres_per_100km, unit), 1) +
           " \u2192 " + rounded_figure(in_unit(change.after_litres_per_100km, unit), 1) + ' ' +
           std::string(names_of(unit).heading) + ", season taken out)";
}

std::string season_words(const seasonal_swing& season, economy_unit unit)
{
    return rounded_figure(season.share * 100, 0) + " % more fuel per " + (in_miles(unit) ? "mile" : "km") + " in " +
           month_pair(season.worst_month) + " than in " + month_pair(season.best_month);
}

std::string silent_changes_words(bool judged, int months_of_figures)
{
    // Tested before the month count, so a car type that was not judged gets this reason however
    // few or many months it has.
    if (!judged) {
        return "taken as recorded, its figures spread too widely for a change to stand out";
    }
    if (months_of_figures < consumption_changes::months_needed) {
        return std::to_string(months_of_figures) + (months_of_figures == 1 ? " month" : " months") +
               " of figures; changes are looked for from two years on";
    }
    return "no lasting change, and no season of 5 % or more, in " + std::to_string(months_of_figures) +
           " months of figures";
}

void write_change_lines(std::ostream& output, const std::vector<car_changes>& found,
                        const std::vector<std::string>& car_types, economy_unit unit)
{
    for (const car_changes& car : found) {
        // The name comes from the record file, so it is escaped before it can reach a terminal.
        // `car_index` is not checked here and must lie within `car_types`.
        const std::string name = escape_for_terminal(car_types[car.car_index]);
        for (const consumption_change& change : car.changes) {
            output << name << ": " << change_words(change, unit) << '\n';
        }
        if (car.season) {
            output << name << ": " << season_words(*car.season, unit) << '\n';
        }
    }
}

void write_change_values(std::ostream& output, const std::vector<car_changes>& found,
                         const std::vector<std::string>& car_types, economy_unit unit)
{
    // The header is written even when nothing was found, so the columns are named in an output
    // without rows.
    output << "car_type\tfrom\tbefore\tafter\tchange_percent\n";
    for (const car_changes& car : found) {
        for (const consumption_change& change : car.changes) {
            // An estimate, to the places it can hold: more digits would say
            // more than the figures know, and differ between systems' maths.
            write_tsv_row(output, {car_types[car.car_index], iso_date_text(change.from),
                                   rounded_figure(in_unit(change.before_litres_per_100km, unit), 3),
                                   rounded_figure(in_unit(change.after_litres_per_100km, unit), 3),
                                   rounded_figure(change_share(change) * 100, 1)});
        }
    }
}
