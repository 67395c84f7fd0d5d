/*
 * Finds a name for the page by asking refusal_to_replace about one candidate after another; the
 * first without a reason against it is taken.
 */
#include "page_place.hpp"

#include "console/file_path.hpp"
#include "writing/file_replacement.hpp"

std::string page_beside(const std::filesystem::path& folder)
{
    constexpr int names_tried = 100;
    for (int number = 1; number <= names_tried; ++number) {
        // Number 1 is the plain name; the numbered names run from 2 to 100.
        const std::string name = number == 1 ? std::string(double_click_page_name)
                                             : "fuel_report (" + std::to_string(number) + ").html";
        std::string path = (folder / file_path(name)).u8string();
        if (refusal_to_replace(path, "page").empty()) {
            return path;
        }
    }
    // Refused when written, and said so.
    return (folder / file_path(double_click_page_name)).u8string();
}
