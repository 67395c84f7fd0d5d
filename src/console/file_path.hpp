#pragma once

#include <filesystem>
#include <string>

// A file's name as the programs hold it, UTF-8 (command_line_words), as
// the system's path. On Windows a narrow name would be read in the code
// page, which holds few of the world's letters; elsewhere the bytes are
// the name.
inline std::filesystem::path file_path(const std::string& name)
{
    return std::filesystem::u8path(name);
}
