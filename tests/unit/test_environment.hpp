#pragma once

#include <filesystem>
#include <string>

// Sets or removes an environment variable of this process.
void set_environment(const char* name, const char* value);
void remove_environment(const char* name);

// A fresh, empty folder that is removed with everything in it.
class temporary_folder {
public:
    temporary_folder();
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;
    ~temporary_folder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file as bytes.
std::string file_content(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& content);
