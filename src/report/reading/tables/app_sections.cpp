/*
 * Follows an app's file record by record and works out what each one is, so that a caller knows
 * which rows are purchases and how to read them. take() is the one entry: it looks for a title,
 * then for the header that follows a title, then judges the row by the section it is in. Headers
 * and rows of facts change layout_ and units_ on the way, so records must come in file order and
 * layout() must be asked for after the header of purchases. What a vehicle section states stays in
 * force until a later header states otherwise.
 */
#include "reading/tables/app_sections.hpp"

#include "reading/tables/cell_values.hpp"
#include "reading/tables/name_matching.hpp"
#include "reading/tables/table_units.hpp"

#include <algorithm>

// `format` is kept by reference and has to outlive this object. A file that may open with the
// table of purchases expects its header at once; others wait for a title. For an app read by
// place, the columns are settled here for good.
app_sections::app_sections(const app_format& format, const measure_units& units)
    : format_(format), section_(format.first_part), expecting_header_(format.first_part == section::purchases),
      units_(units)
{
    layout_.decimal_mark = format.decimal_mark;
    layout_.dates = format.dates;
    layout_.kinds = format.kinds;
    layout_.numbered_vehicles = format.numbered_vehicles;
    layout_.units = units;
    for (const auto& [what, place] : format.places) {
        layout_.columns[static_cast<std::size_t>(what)] = place;
    }
}

// `fields` must hold at least one field, since title_of() reads the first without asking.
app_sections::record_is app_sections::take(const std::vector<std::string_view>& fields)
{
    // Titles are looked for before anything else, so a title straight after another one opens its
    // section instead of being taken for a header.
    if (const std::optional<std::string_view> title = title_of(fields)) {
        // A title that the app's facts don't list opens a part to pass over, and this ends the
        // section before it.
        section_ = section::other;
        for (const section_title& each : format_.sections) {
            const bool prefix = !each.title.empty() && each.title.back() == '*';
            const std::string_view name = prefix ? each.title.substr(0, each.title.size() - 1) : each.title;
            // Titles are compared with their capitals, unlike the names of columns. The first
            // entry that fits decides. A title shorter than a starred name gives a shorter piece
            // and so does not match.
            if (prefix ? title->substr(0, name.size()) == name : *title == name) {
                section_ = each.part;
                break;
            }
        }
        // The record after a title is its header in passed-over sections too, so it is not counted
        // as one of their rows.
        expecting_header_ = true;
        return record_is::title;
    }
    if (expecting_header_) {
        expecting_header_ = false;
        take_header(fields);
        return record_is::header;
    }
    switch (section_) {
    case section::purchases:
        return record_is::purchase;
    case section::metadata:
        // A row too short to reach the column changes nothing. A later row overrides an earlier
        // one, and purchases get this order only if they are read after it: "MM/dd/yyyy" turns the
        // dates to month first.
        if (date_format_column_ >= 0 && static_cast<std::size_t>(date_format_column_) < fields.size()) {
            layout_.dates = order_of_format(fields[static_cast<std::size_t>(date_format_column_)]);
        }
        return record_is::fact;
    case section::vehicle:
        take_vehicle(fields);
        return record_is::fact;
    case section::other:
        break;
    }
    return record_is::other;
}

std::optional<std::string_view> app_sections::title_of(const std::vector<std::string_view>& fields) const
{
    const std::string_view first = fields[0];
    const bool alone = fields.size() == 1;
    switch (format_.titles) {
    case title_form::none:
        return std::nullopt;
    case title_form::plain:
        return alone && first.find_first_of("0123456789") == std::string_view::npos
                   ? std::optional<std::string_view>(first)
                   : std::nullopt;
    case title_form::hashes:
        // The number of fields is not asked for, so "## Log" followed by empty fields is still a
        // title. Cutting the two signs and trimming leaves "Log".
        return first.substr(0, 2) == "##" ? std::optional<std::string_view>(trimmed(first.substr(2))) : std::nullopt;
    case title_form::records:
        // The length is tested first because size() - 7 would wrap round on a shorter text and
        // make substr() throw.
        return alone && first.size() > 8 && first.substr(first.size() - 7) == "RECORDS"
                   ? std::optional<std::string_view>(first)
                   : std::nullopt;
    }
    return std::nullopt;
}

void app_sections::take_header(const std::vector<std::string_view>& fields)
{
    if (section_ == section::metadata) {
        for (std::size_t column = 0; column < fields.size(); ++column) {
            // The names are matched exactly here, and the column is remembered for the rows that
            // follow.
            if (fields[column] == "Date Format") {
                date_format_column_ = static_cast<int>(column);
            }
        }
        return;
    }
    if (section_ == section::vehicle) {
        // Copied into strings, because `fields` are views and this header is needed again when the
        // next records come.
        vehicle_header_.assign(fields.begin(), fields.end());
        return;
    }
    if (section_ != section::purchases || format_.by_place) {
        return;
    }
    // The first column of a role's names is taken, as the apps write each
    // once.
    const std::vector<std::string> header(fields.begin(), fields.end());
    // A second table of purchases starts afresh; without this, has() would still find the old
    // places and the new header's columns would be passed by.
    for (int& column : layout_.columns) {
        column = -1;
    }
    // The file's columns run in the outer loop, so of two columns for one role the leftmost wins,
    // whatever the order of the app's list.
    for (std::size_t column = 0; column < fields.size(); ++column) {
        for (const column_name& name : format_.columns) {
            if (!layout_.has(name.what) && names_column(name.name, fields[column])) {
                layout_.set(name.what, static_cast<int>(column), header);
            }
        }
    }
    // Goes over the whole header, not just the columns with a role: "mpg" has none and still tells
    // the units.
    for (const std::string_view each : fields) {
        take_units_of_header(each);
    }
    layout_.units = units_;
    note_missing_columns();
}

// The columns the app always writes that the header lacks, once: a
// purchase needs its date, reading and fuel; the cost needs its total or
// its price per unit; marks of partial fills need one of their two. The
// distance a bi-fuel car drove on its other tank is written by few.
void app_sections::note_missing_columns()
{
    // Noted for the first header alone, so a file with several tables of purchases reports a lack
    // once.
    if (missing_noted_) {
        return;
    }
    missing_noted_ = true;
    const auto lacks = [this](role what) { return !layout_.has(what); };
    // Goes through the names the app's format lists, so a role it has no name for is not reported.
    for (const column_name& name : format_.columns) {
        const role what = name.what;
        const bool costs = what == role::unit_price || what == role::total_cost;
        // Several names can share a role, and the two costs count as one: a Spritmonitor header
        // without either fuel name yields a single entry, "Quantity".
        const bool noted = std::any_of(missing_.begin(), missing_.end(), [what, costs](const missing_column& each) {
            return each.what == what ||
                   (costs && (each.what == role::unit_price || each.what == role::total_cost));
        });
        const bool lacking = what == role::excluded_distance ? false
                             : costs                         ? lacks(role::unit_price) && lacks(role::total_cost)
                             : what == role::full || what == role::partial
                                 ? lacks(role::full) && lacks(role::partial)
                                 : lacks(what);
        if (!lacking || noted) {
            continue;
        }
        const bool needed = what == role::date || what == role::odometer || what == role::fuel ||
                            what == role::day || what == role::month || what == role::year;
        // A starred name is shown with dots instead: "Odo (*" becomes "Odo (...".
        std::string shown(name.name);
        if (!shown.empty() && shown.back() == '*') {
            shown.pop_back();
            shown += "...";
        }
        missing_.push_back({shown, what, needed});
        unreadable_ = unreadable_ || needed;
    }
}

void app_sections::take_units_of_header(std::string_view header)
{
    switch (format_.units) {
    case units_stated::nowhere:
        return;
    case units_stated::header_words:
        if (same_name(header, "miles") || same_name(header, "mpg")) {
            // Miles suggest US gallons, but litres the file has already stated are kept. Litres
            // that are merely the starting units do not count, hence the test of units_stated_.
            // With "miles" first and "litres" later, the later header corrects the volume, so both
            // orders end in miles and litres.
            state_units(units_.volume == volume_unit::litres && units_stated_ ? volume_unit::litres
                                                                              : volume_unit::us_gallons,
                        distance_unit::miles);
        } else if (same_name(header, "gallons")) {
            state_units(volume_unit::us_gallons, units_.distance);
        } else if (same_name(header, "litres") || same_name(header, "liters") || same_name(header, "km")) {
            state_units(same_name(header, "km") ? units_.volume : volume_unit::litres,
                        same_name(header, "km") ? distance_unit::km : units_.distance);
        }
        return;
    case units_stated::header_parentheses:
        // "Odo*" also takes "Odometer (mi)", so Road Trip's header is covered by the same test.
        if (names_column("Odo*", header)) {
            state_units(units_.volume, distance_unit_named(unit_in_parentheses(header), units_.distance));
        } else if (names_column("Fuel (*", header) || same_name(header, "kg")) {
            const volume_unit volume = same_name(header, "kg")
                                           ? volume_unit::kilograms
                                           : volume_unit_named(unit_in_parentheses(header), units_.volume);
            // Gas by the kilogram is the first tank's alone: a bi-fuel
            // car's second tank keeps the vehicle's unit.
            if (volume == volume_unit::kilograms) {
                layout_.first_tank_by_weight = true;
            }
            state_units(volume, units_.distance);
        }
        return;
    }
}

// Sets both units together, so a caller that knows one hands back the held value of the other. The
// layout is brought in step at once, since it may be read before another header comes.
void app_sections::state_units(volume_unit volume, distance_unit distance)
{
    units_stated_ = true;
    units_.volume = volume;
    units_.distance = distance;
    layout_.units = units_;
}

void app_sections::take_vehicle(const std::vector<std::string_view>& fields)
{
    // Names and values are paired by place, as far as the shorter of the two reaches.
    for (std::size_t column = 0; column < fields.size() && column < vehicle_header_.size(); ++column) {
        const std::string& name = vehicle_header_[column];
        const std::string_view value = fields[column];
        if (name == "Name" && !value.empty()) {
            layout_.vehicle_name = std::string(value);
        } else if (name == "DistUnit") {
            // Anything but "1" counts as kilometres, an unknown code included; likewise the fuel
            // falls back to litres below.
            state_units(units_.volume, value == "1" ? distance_unit::miles : distance_unit::km);
        } else if (name == "FuelUnit") {
            // Kept apart from units_.volume, which a later "kg" header may replace while the
            // second tank still needs the vehicle's own unit.
            layout_.vehicle_volume = value == "1"   ? volume_unit::us_gallons
                                     : value == "2" ? volume_unit::uk_gallons
                                                    : volume_unit::litres;
            state_units(layout_.vehicle_volume, units_.distance);
        }
    }
}
