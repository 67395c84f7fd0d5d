#pragma once

#include <functional>
#include <string>

// What opens a written page in a browser: returns why it could not, or an
// empty text. Tests stand in for the browser with their own.
using page_opener = std::function<std::string(const std::string& path)>;

// Opens the page at `path` in the default browser and does not wait for
// it: ShellExecuteW on Windows; elsewhere `open` on macOS and `xdg-open` on
// other systems, started without a shell and given the page's absolute
// path, so no name reads as an option, and with nothing to read or write
// but /dev/null, so it cannot mix into the report's output.
std::string open_in_browser(const std::string& path);
