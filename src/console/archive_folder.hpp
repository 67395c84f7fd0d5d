#pragma once

#include <optional>
#include <string>

// Where the program runs from inside a ZIP archive that Explorer opened in
// place: Windows unpacks the program alone into a folder of the user's
// temporary folder named for the archive ("Temp1_fuel_recorder.zip"), and
// empties it later, with whatever the program wrote there. The archive's
// name and that folder's whole path; else nothing (always elsewhere than
// on Windows).
struct archive_folder {
    std::string archive;
    std::string folder;
};
std::optional<archive_folder> running_inside_an_archive();

// The sentence that says so for `program`, and what to do.
std::string inside_an_archive_text(const std::string& program, const archive_folder& where);
