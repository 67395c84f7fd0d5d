#pragma once

#include <string>
#include <string_view>

// Text for an XML document: markup characters written as entities, and
// bytes that are not UTF-8 or characters XML does not allow (most control
// characters) replaced by U+FFFD, so any bytes make well-formed XML.
std::string escape_for_xml(std::string_view text);
