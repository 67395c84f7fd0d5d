/*
 * Holds the table of facts about the apps whose exports can be read, and the small matching
 * helpers that give those facts their meaning. The table is built at the first call of
 * app_formats() and then kept; format_of() picks one entry from it, or a plain default.
 * app_sections works from such an entry: it sorts records into the entry's sections and matches
 * headers to its columns through names_column() and unit_in_parentheses(). marks_declared() stands
 * apart and reads a separator and a decimal mark out of a file's first line.
 */
#include "reading/tables/app_formats.hpp"

#include "reading/tables/name_matching.hpp"

namespace {

// What an entry leaves out keeps the default given in app_format. A reference from emplace_back()
// holds until the next emplace_back(), which may move the whole vector, so one entry must be
// finished before the next is added. The names are views of string literals and need no owner.
std::vector<app_format> all_formats()
{
    std::vector<app_format> formats;

    app_format& fuelly_web = formats.emplace_back();
    fuelly_web.kind = export_kind::fuelly_web;
    fuelly_web.app = "Fuelly (web)";
    // Its date column's name is its own: a file saved again without a
    // column or two is still known by it.
    fuelly_web.signatures = {{"fuelup_date", "partial_fuelup"}, {"fuelup_date", "odometer"}};
    // Files saved again by a spreadsheet write 3/14/14.
    fuelly_web.dates = date_order::month_first;
    fuelly_web.units = units_stated::header_words;
    // The three fuel names share one role, and the leftmost such column in the file takes it. The
    // same names also state the unit, which take_units_of_header() reads from them.
    fuelly_web.columns = {{role::car, "car_name"},        {role::date, "fuelup_date"},
                          {role::odometer, "odometer"},       {role::fuel, "gallons"},
                          {role::fuel, "litres"},         {role::fuel, "liters"},
                          {role::unit_price, "price"},        {role::partial, "partial_fuelup"},
                          {role::missed, "missed_fuelup"}};

    app_format& fuelly_app = formats.emplace_back();
    fuelly_app.kind = export_kind::fuelly_app;
    fuelly_app.app = "Fuelly (app)";
    fuelly_app.signatures = {{"Type", "Filled Up", "Odometer"}, {"Type", "Odometer", "Gas Brand"}};
    fuelly_app.units = units_stated::header_words;
    fuelly_app.kinds = row_kinds::fuel_or_service;
    // "Filled Up" marks a full tank where the web export's "partial_fuelup" marks a partial one.
    // The two roles keep these opposite senses apart.
    fuelly_app.columns = {{role::kind, "Type"},          {role::date, "Date"},         {role::car, "Vehicle"},
                          {role::odometer, "Odometer"},  {role::full, "Filled Up"},    {role::unit_price, "Price"},
                          {role::fuel, "Gallons"},   {role::fuel, "Litres"},   {role::fuel, "Liters"},
                          {role::total_cost, "Total Cost"}};

    app_format& acar = formats.emplace_back();
    acar.kind = export_kind::acar;
    acar.app = "aCar";
    acar.signatures = {{"Odometer Reading", "Partial Fill-Up?"}, {"Odometer Reading", "Volume Unit"}};
    acar.titles = title_form::plain;
    acar.sections = {{"Fill-Up Records", section::purchases}, {"Metadata", section::metadata}};
    // With this, a header is expected only after a title, and records in front of the first title
    // are passed over.
    acar.first_part = section::other;
    // The two unit columns let a row state its own units, so `units` stays at nowhere and the
    // header is not searched for them.
    acar.columns = {{role::car, "Vehicle"},
                    {role::date, "Date"},
                    {role::odometer, "Odometer Reading"},
                    {role::distance_unit, "Distance Unit"},
                    {role::fuel, "Volume"},
                    {role::volume_unit, "Volume Unit"},
                    {role::unit_price, "Price per Unit"},
                    {role::total_cost, "Total Cost"},
                    {role::partial, "Partial Fill-Up?"},
                    {role::missed, "Previously Missed Fill-Ups?"}};

    app_format& fuelio = formats.emplace_back();
    fuelio.kind = export_kind::fuelio;
    fuelio.app = "Fuelio";
    fuelio.signatures = {{"Odo (*", "Full"}};
    fuelio.titles = title_form::hashes;
    fuelio.sections = {{"Log", section::purchases}, {"Vehicle", section::vehicle}};
    // Some people share the table of purchases alone.
    fuelio.first_part = section::purchases;
    fuelio.units = units_stated::header_parentheses;
    // The star stands for the unit and the closing parenthesis: "Odo (*" takes both "Odo (km)" and
    // "Odo (mi)".
    fuelio.columns = {{role::date, "Data"},
                      {role::odometer, "Odo (*"},
                      {role::fuel, "Fuel (*"},
                      // A gas car's fuel column, headed by its unit alone.
                      {role::fuel, "kg"},
                      {role::full, "Full"},
                      {role::total_cost, "Price (optional)"},
                      {role::missed, "Missed"},
                      {role::tank, "TankNumber"},
                      {role::excluded_distance, "ExcludeDistance"},
                      {role::unit_price, "VolumePrice"}};

    app_format& spritmonitor = formats.emplace_back();
    spritmonitor.kind = export_kind::spritmonitor;
    spritmonitor.app = "Spritmonitor";
    // A Fuelly app header can hold Date, Odometer and Type as well, and so fit the first of these
    // lists. That entry has to stay in front of this one, as signatures are tried in the order of
    // the vector.
    spritmonitor.signatures = {{"Date", "Odometer", "Type"}, {"Datum", "Km-Stand", "Tankart"}};
    spritmonitor.separator = ';';
    spritmonitor.decimal_mark = ',';
    spritmonitor.kinds = row_kinds::numbered_fill_types;
    // English and German names stand side by side, and a file fills a role from whichever it has.
    // When both are absent, the first name listed is the one reported as missing.
    spritmonitor.columns = {{role::date, "Date"},           {role::date, "Datum"},
                            {role::odometer, "Odometer"},   {role::odometer, "Km-Stand"},
                            {role::fuel, "Quantity"},   {role::fuel, "Spritmenge"},
                            {role::total_cost, "Total price"}, {role::total_cost, "Kosten"},
                            {role::kind, "Type"},           {role::kind, "Tankart"}};

    app_format& lubelogger = formats.emplace_back();
    lubelogger.kind = export_kind::lubelogger;
    lubelogger.app = "LubeLogger";
    lubelogger.signatures = {{"FuelConsumed", "IsFillToFull"}, {"FuelConsumed", "FuelEconomy"}};
    lubelogger.language_from_dates = true;
    lubelogger.columns = {{role::date, "Date"},          {role::odometer, "Odometer"},
                          {role::fuel, "FuelConsumed"}, {role::total_cost, "Cost"},
                          {role::full, "IsFillToFull"},  {role::missed, "MissedFuelUp"}};

    app_format& drivvo = formats.emplace_back();
    drivvo.kind = export_kind::drivvo;
    drivvo.app = "Drivvo";
    drivvo.titles = title_form::hashes;
    // "Log" must match the whole title, while "Refuel*" takes a longer one such as "Refuelling".
    drivvo.sections = {{"Log", section::purchases}, {"Refuel*", section::purchases}, {"Vehicle", section::vehicle}};
    drivvo.first_part = section::other;
    // Its header is in its user's language: the columns are read by place
    // (odometer, date, fuel, price per unit, total cost, volume, full tank).
    drivvo.by_place = true;
    // Places count from 0. Place 2, the kind of fuel, is left out because no role here takes it.
    // The constructor of app_sections copies these places, and the header row changes none of
    // them.
    drivvo.places = {{role::odometer, 0}, {role::date, 1},     {role::unit_price, 3},
                     {role::total_cost, 4}, {role::fuel, 5}, {role::full, 6}};

    app_format& simply_auto = formats.emplace_back();
    simply_auto.kind = export_kind::simply_auto;
    simply_auto.app = "Simply Auto";
    simply_auto.signatures = {{"Row ID", "Record Type", "Qty"}};
    simply_auto.kinds = row_kinds::zero_is_fuel;
    simply_auto.numbered_vehicles = true;
    // The date is spread over three columns, so there is no role::date here, and a header that
    // lacks the day, month or year makes the table unreadable.
    simply_auto.columns = {{role::car, "Vehicle ID"},   {role::odometer, "Odometer"},
                           {role::fuel, "Qty"},         {role::partial, "Partial Tank"},
                           {role::missed, "Missed Fill Up"}, {role::total_cost, "Total Cost"},
                           {role::day, "Day"},              {role::month, "Month"},
                           {role::year, "Year"},            {role::kind, "Record Type"}};

    app_format& road_trip = formats.emplace_back();
    road_trip.kind = export_kind::road_trip;
    road_trip.app = "Road Trip";
    road_trip.declares_marks_first = true;
    road_trip.titles = title_form::records;
    road_trip.sections = {{"FUEL RECORDS", section::purchases}};
    road_trip.first_part = section::other;
    // In this app's columns only the odometer's header is searched for a unit; the fuel's comes
    // from the "Fill Units" column.
    road_trip.units = units_stated::header_parentheses;
    road_trip.columns = {{role::odometer, "Odometer*"},         {role::date, "Date"},
                         {role::fuel, "Fill Amount"},        {role::volume_unit, "Fill Units"},
                         {role::unit_price, "Price per Unit"},   {role::total_cost, "Total Price"},
                         {role::partial, "Partial Fill"},        {role::reset, "Reset"}};
    return formats;
}

}  // namespace

const std::vector<app_format>& app_formats()
{
    // Built once, at the first call. References to an entry stay good afterwards, which
    // app_sections relies on, as it keeps one instead of a copy.
    static const std::vector<app_format> formats = all_formats();
    return formats;
}

// A kind without an entry, such as record_file, gets a format with the defaults alone: one table,
// comma separated, with a decimal point and the day first.
const app_format& format_of(export_kind kind)
{
    for (const app_format& format : app_formats()) {
        if (format.kind == kind) {
            return format;
        }
    }
    static const app_format record_file;
    return record_file;
}

std::optional<declared_marks> marks_declared(std::string_view first_line)
{
    const std::size_t quote = first_line.find('"');
    // Both characters behind the quote must exist before they are read. In ROAD TRIP CSV ",." the
    // quote is at 14, the separator at 15 and the decimal mark at 16.
    if (quote == std::string_view::npos || quote + 2 >= first_line.size()) {
        return std::nullopt;
    }
    const declared_marks marks{first_line[quote + 1], first_line[quote + 2]};
    if (std::string_view(",;\t|").find(marks.separator) == std::string_view::npos ||
        (marks.decimal_mark != '.' && marks.decimal_mark != ',')) {
        return std::nullopt;
    }
    return marks;
}

// The star counts in `name` alone, so the name from the app's facts goes first and the file's
// header second; swapped, a starred name would not match.
bool names_column(std::string_view name, std::string_view header)
{
    if (!name.empty() && name.back() == '*') {
        name.remove_suffix(1);
        return starts_with_name(header, name);
    }
    return same_name(header, name);
}

std::string_view unit_in_parentheses(std::string_view header)
{
    const std::size_t open = header.find('(');
    // Searching from the opening parenthesis on skips a stray closing one before it. "Fuel
    // (litres)" has them at 5 and 12, which gives the 6 characters from 6 on. The result is a view
    // into `header` and lasts no longer than its text.
    const std::size_t close = header.find(')', open);
    return open == std::string_view::npos || close == std::string_view::npos
               ? std::string_view()
               : header.substr(open + 1, close - open - 1);
}
