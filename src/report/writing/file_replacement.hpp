#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// Why the report must not write its `what` ("page", "chart") to `path`, or
// an empty text when it may: nothing is there yet, an empty file, or a file
// that carries the report's generator mark. Any other file (a log, a folder,
// one whose first bytes cannot be read) is someone's and stays as it is.
std::string refusal_to_replace(const std::string& path, std::string_view what);

// Writes a whole file through `write`: first beside it under a name no file
// has, then, once all of it is written and closed, into its place, so the
// file is never seen half-written and a failed write leaves nothing under
// its name. Only where `refusal_to_replace` allows it, asked again just
// before the move. Returns why it could not, or an empty text.
std::string replace_file(const std::string& path, std::string_view what,
                         const std::function<void(std::ostream&)>& write);
