/*
 * Expands a pattern into the files of one folder. The path is cut after its last slash or
 * backslash: only the name part may hold wildcards, and the folder part is used as it stands. Each
 * regular file's name is then matched with a loop that backtracks to the latest star.
 */
#include "reading/wildcard_paths.hpp"

#include "console/file_path.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

char lower(char character)
{
    // Folds A to Z alone; other bytes compare as they are.
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

std::string_view last_part(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool has_wildcards(std::string_view path)
{
    return last_part(path).find_first_of("*?") != std::string_view::npos;
}

bool name_matches(std::string_view pattern, std::string_view name)
{
    // The last star's place, and the place in the name it was tried from,
    // to go back to when the rest does not match.
    std::size_t at = 0;
    std::size_t in_name = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_in_name = 0;
    while (in_name < name.size()) {
        if (at < pattern.size() && (pattern[at] == '?' || lower(pattern[at]) == lower(name[in_name]))) {
            ++at;
            ++in_name;
        } else if (at < pattern.size() && pattern[at] == '*') {
            star = at++;
            star_in_name = in_name;
        } else if (star != std::string_view::npos) {
            // Lets the star take one more character and tries again: *ab on aab fails at the
            // second a, then matches from there.
            at = star + 1;
            in_name = ++star_in_name;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so a* matches a.
    while (at < pattern.size() && pattern[at] == '*') {
        ++at;
    }
    return at == pattern.size();
}

std::vector<std::string> matching_files(const std::string& pattern)
{
    const std::string_view name_pattern = last_part(pattern);
    // Keeps its trailing slash, so that folder + name is a path in the form typed.
    const std::string folder = pattern.substr(0, pattern.size() - name_pattern.size());
    std::vector<std::string> found;
    std::error_code failed;
    for (std::filesystem::directory_iterator each(folder.empty() ? std::filesystem::path(".") : file_path(folder),
                                                  failed),
         end;
         !failed && each != end; each.increment(failed)) {
        const std::string name = each->path().filename().u8string();
        if (each->is_regular_file(failed) && name_matches(name_pattern, name)) {
            found.push_back(folder + name);
        }
    }
    // A directory is listed in no set order.
    std::sort(found.begin(), found.end());
    return found;
}
