/*
 * Hands a written page to the system's own opener and returns at once. The path is made absolute
 * first, then goes to ShellExecuteW or to a spawned program. An empty result means that the opener
 * was started, not that a browser showed the page.
 */
#include "page_opener.hpp"

#include "console/file_path.hpp"

#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#endif

#ifndef _WIN32
extern char** environ;
#endif

std::string open_in_browser(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path page = std::filesystem::absolute(file_path(path), error);
    if (error) {
        return error.message();
    }
#ifdef _WIN32
    // The shell may hand the page to an extension that needs COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Values up to 32 are errors.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", page.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) {
        return result == SE_ERR_NOASSOC ? "no program is set to open web pages"
                                        : std::system_category().message(static_cast<int>(GetLastError()));
    }
    return {};
#else
#ifdef __APPLE__
    const char* const opener = "open";
#else
    const char* const opener = "xdg-open";
#endif
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions apply in the child alone; the report's own streams stay as they are.
    for (const int each : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&actions, each, "/dev/null", each == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    // The argument array takes pointers to non-const characters, so both texts are held in strings
    // of their own, which must live until the spawn returns.
    std::string page_text = page.string();
    std::string opener_name = opener;
    char* const arguments[] = {opener_name.data(), page_text.data(), nullptr};
    pid_t started = 0;
    // posix_spawnp looks the opener up in PATH and returns the error number itself, which is why
    // strerror gets `failure` and not errno.
    const int failure = posix_spawnp(&started, opener, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        return std::string(opener) + ": " + std::strerror(failure);
    }
    return {};
#endif
}
