#pragma once

#include "reading/purchase_log.hpp"

#include <memory>
#include <string>
#include <vector>

// A log of one file named `name` holding `purchases` on its lines 1, 2, ...,
// its dates read in `dates`.
std::unique_ptr<purchase_log> log_of(const std::vector<stored_purchase>& purchases,
                                     date_order dates = date_order::day_first, const std::string& name = "log");
// A log of one record file of `text`, read as the report reads one.
std::unique_ptr<purchase_log> log_of_text(const std::string& text, const std::string& name = "log");
