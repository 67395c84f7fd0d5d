#include "writing/file_replacement.hpp"

#include "console/file_path.hpp"

#include "console/terminal_text.hpp"
#include "writing/generator_mark.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Enough for the head of a page or a chart, where the mark stands.
constexpr std::size_t head_size = 4096;

bool written_by_the_report(const std::string& path)
{
    // A file shorter than the head ends the read early without setting badbit, so it is judged by
    // the bytes gcount reports. One that cannot be opened gives an empty head, which carries no
    // mark.
    std::ifstream file(file_path(path), std::ios::binary);
    std::string head(head_size, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return !file.bad() && carries_generator_mark(head);
}

// A name beside `path` that no file has yet, for the file being written.
std::string name_beside(const std::string& path)
{
    std::string beside = path + ".partial";
    std::error_code ignored;
    // symlink_status does not follow links, so a link that leads nowhere counts as taken as well.
    const auto taken = [&ignored](const std::string& name) {
        return std::filesystem::exists(std::filesystem::symlink_status(file_path(name), ignored));
    };
    for (int attempt = 2; taken(beside); ++attempt) {
        beside = path + ".partial" + std::to_string(attempt);
    }
    return beside;
}

}  // namespace

std::string refusal_to_replace(const std::string& path, std::string_view what)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_path(path), error);
    if (!std::filesystem::exists(status)) {
        return {};
    }
    // An empty file carries no mark, so its size is asked before its head is read.
    if (std::filesystem::is_regular_file(status) &&
        (std::filesystem::file_size(file_path(path), error) == 0 || written_by_the_report(path))) {
        return {};
    }
    return "the " + std::string(what) + " would replace " + escape_for_terminal(path) +
           ", which is not a file fuel_report wrote; name a new file, or move that one away first.";
}

std::string replace_file(const std::string& path, std::string_view what,
                         const std::function<void(std::ostream&)>& write)
{
    const std::string beside = name_beside(path);
    std::ofstream file(file_path(beside), std::ios::binary);
    std::string problem;
    // What to do, where the system's words name no cause a person can act
    // on: a folder they may not write, or a file another program holds.
    std::string what_to_do;
    if (!file) {
        const int error = errno;
        problem = std::strerror(error);
        if (error == EACCES || error == EPERM || error == EROFS) {
            what_to_do = "; this folder may not be written: move the programs and the record file to a folder of "
                         "your own, such as Documents, and start again";
        }
    } else {
        write(file);
        file.close();
        if (!file) {
            problem = std::strerror(errno);
        }
    }
    // A file put there while the report read its record file stays too.
    std::string refusal = problem.empty() ? refusal_to_replace(path, what) : std::string();
    if (problem.empty() && refusal.empty()) {
        std::error_code renamed;
        std::filesystem::rename(file_path(beside), file_path(path), renamed);
        problem = renamed ? renamed.message() : std::string();
        if (renamed == std::errc::permission_denied || renamed == std::errc::operation_not_permitted ||
            renamed == std::errc::device_or_resource_busy) {
            what_to_do = "; another program may hold it open: close it there (a browser's tab, an editor) and "
                         "start again";
        }
    }
    if (!problem.empty() || !refusal.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file_path(beside), ignored);
        return !refusal.empty() ? refusal
                                : "cannot write " + escape_for_terminal(path) + ": " + problem + what_to_do + ".";
    }
    return {};
}
