#include "file_replacement.hpp"

#include "terminal_text.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

std::string replace_file(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string beside = path + ".partial";
    std::ofstream file(beside, std::ios::binary);
    std::string problem;
    if (!file) {
        problem = std::strerror(errno);
    } else {
        write(file);
        file.close();
        if (!file) {
            problem = std::strerror(errno);
        }
    }
    std::error_code renamed;
    if (problem.empty()) {
        std::filesystem::rename(beside, path, renamed);
        problem = renamed ? renamed.message() : std::string();
    }
    if (!problem.empty()) {
        std::error_code ignored;
        std::filesystem::remove(beside, ignored);
        return "cannot write " + escape_for_terminal(path) + ": " + problem + ".";
    }
    return {};
}
