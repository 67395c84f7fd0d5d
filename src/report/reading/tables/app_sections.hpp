#pragma once

#include "reading/tables/app_formats.hpp"
#include "reading/tables/table_layout.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of an app's file in front of its rows: titles that open
// sections, each section's header, the rows of sections read for what they
// tell of the table of purchases (aCar's declared date format, Fuelio's
// vehicle and its units), and the layout of the table of purchases its
// header gives by the app's facts.
class app_sections {
public:
    // What a record of the file is.
    enum class record_is {
        title,     // opens a section
        header,    // of a section; the table of purchases' gives a new layout
        purchase,  // a row of the table of purchases
        fact,      // a row of a section read for its facts, passed over
        other,     // a row of a section of no purchases, passed over
    };

    // A column the app always writes that the table's header lacks.
    struct missing_column {
        std::string name;
        role what = role::car;
        bool needed = false;
    };

    // `units` are those of a file that states none.
    app_sections(const app_format& format, const measure_units& units);

    record_is take(const std::vector<std::string_view>& fields);

    // The layout of the table of purchases, as its last header gave it.
    const table_layout& layout() const { return layout_; }
    // What the file states of its units, and which they are.
    bool units_stated() const { return units_stated_; }
    const measure_units& units() const { return units_; }
    // The columns its first header of purchases lacks, and whether one
    // that every purchase needs is among them.
    const std::vector<missing_column>& missing_columns() const { return missing_; }
    bool unreadable() const { return unreadable_; }

private:
    std::optional<std::string_view> title_of(const std::vector<std::string_view>& fields) const;
    void take_header(const std::vector<std::string_view>& fields);
    void note_missing_columns();
    void take_units_of_header(std::string_view header);
    void take_vehicle(const std::vector<std::string_view>& fields);
    void state_units(volume_unit volume, distance_unit distance);

    const app_format& format_;
    section section_;
    bool expecting_header_;
    table_layout layout_;
    bool units_stated_ = false;
    measure_units units_;
    std::vector<missing_column> missing_;
    bool missing_noted_ = false;
    bool unreadable_ = false;
    int date_format_column_ = -1;
    std::vector<std::string> vehicle_header_;
};
