#pragma once

#include <filesystem>
#include <string>

// The page's name where none is named (a double-click's, or --open alone),
// and the names it takes instead ("fuel_report (2).html") beside a page the
// report did not write.
constexpr const char* double_click_page_name = "fuel_report.html";

// Where such a page goes in `folder`: fuel_report.html, or where that is a
// file the report did not write (a person's own), the first of
// "fuel_report (2).html", "fuel_report (3).html"... that may be written,
// since nothing names another.
std::string page_beside(const std::filesystem::path& folder);
