/*
 * Gives tests process-wide environment variables and self-deleting scratch folders, plus
 * byte-exact file reads and writes.
 */
#include "test_environment.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

void set_environment(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

void remove_environment(const char* name)
{
#ifdef _WIN32
    // An empty value makes _putenv_s delete the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

temporary_folder::temporary_folder()
{
    std::random_device seed;
    std::mt19937_64 generator(seed());
    // create_directory returns false if the folder already exists, so a taken name draws another
    // number; other failures throw.
    do {
        path_ = std::filesystem::temp_directory_path() / ("fuel_recorder_test_" + std::to_string(generator()));
    } while (!std::filesystem::create_directory(path_));
}

temporary_folder::~temporary_folder()
{
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string file_content(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, const std::string& content)
{
    // Replaces any existing content; binary mode keeps newlines untranslated.
    std::ofstream stream(file, std::ios::binary);
    stream << content;
}
