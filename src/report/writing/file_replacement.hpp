#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// Writes a whole file through `write`: first beside it under another name,
// then, once all of it is written and closed, into its place, so the file
// is never seen half-written and a failed write leaves nothing under its
// name. Returns why it could not, or an empty text.
std::string replace_file(const std::string& path, const std::function<void(std::ostream&)>& write);
