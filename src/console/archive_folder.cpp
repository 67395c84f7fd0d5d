/*
 * Climbs from the program's own path towards the root until it meets the folder directly under the
 * user's temporary one. That folder's name alone decides: if it has the expected shape, the
 * archive's name is cut out of it, otherwise the answer is nothing. The message is built
 * separately from that result, and outside Windows the search is left out.
 */
#include "console/archive_folder.hpp"

#include "console/terminal_text.hpp"

#ifdef _WIN32
#include <windows.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <system_error>
#endif

#ifdef _WIN32
namespace {

// "Temp1_fuel_recorder.zip": "Temp", digits, "_", a name, ".zip", in any
// capitals.
bool is_archive_folder_name(const std::string& name)
{
    std::string folded;
    for (const char letter : name) {
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    // The shortest name that fits, "temp1_a.zip", has 11 characters. The size is tested first
    // because the last comparison counts back four from the end.
    if (folded.size() < 11 || folded.compare(0, 4, "temp") != 0 || folded.compare(folded.size() - 4, 4, ".zip") != 0) {
        return false;
    }
    std::size_t at = 4;
    while (at < folded.size() && std::isdigit(static_cast<unsigned char>(folded[at])) != 0) {
        ++at;
    }
    // At least one digit and one character of name are needed: "temp12_.zip" stops at 6, and 7 < 7
    // fails.
    return at > 4 && folded[at] == '_' && at + 1 < folded.size() - 4;
}

std::wstring program_path()
{
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer's size means the path was cut, so the buffer doubles, 260 to
    // 520 and on, until the path fits. A failure returns 0, which ends the loop and gives an empty
    // path.
    while ((length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()))) ==
           program.size()) {
        program.resize(program.size() * 2);
    }
    program.resize(length);
    return program;
}

}  // namespace
#endif

std::optional<archive_folder> running_inside_an_archive()
{
#ifdef _WIN32
    std::wstring temporary(MAX_PATH + 1, L'\0');
    temporary.resize(GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data()));
    if (temporary.empty()) {
        return std::nullopt;
    }
    std::error_code ignored;
    // Both paths are brought to one form so that they can be compared as text. An error leaves a
    // path empty, and an empty program path skips the loop.
    const std::filesystem::path temporary_folder = std::filesystem::weakly_canonical(temporary, ignored);
    const std::filesystem::path program = std::filesystem::weakly_canonical(program_path(), ignored);
    // The folder right under the temporary one that holds the program.
    for (std::filesystem::path folder = program.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        const std::filesystem::path above = folder.parent_path();
        // Letter case is ignored, as in Windows file names. The second comparison ends both sides
        // with a separator, so "C:\Temp" and "C:\Temp\" match.
        if (_wcsicmp(above.c_str(), temporary_folder.c_str()) == 0 ||
            _wcsicmp((above / L"").c_str(), (temporary_folder / L"").c_str()) == 0) {
            const std::string name = folder.filename().u8string();
            if (!is_archive_folder_name(name)) {
                return std::nullopt;
            }
            // Cut at the first underscore, so later ones stay: "Temp1_fuel_recorder.zip" gives
            // "fuel_recorder.zip".
            return archive_folder{name.substr(name.find('_') + 1), folder.u8string()};
        }
    }
#endif
    return std::nullopt;
}

std::string inside_an_archive_text(const std::string& program, const archive_folder& where)
{
    return program + ": this program runs from inside the archive " + escape_for_terminal(where.archive) +
           ", in a folder Windows empties later, with what is stored there (" + escape_for_terminal(where.folder) +
           "): unpack the archive first (right-click it, Extract All) and start " + program +
           " from the folder that makes.";
}
