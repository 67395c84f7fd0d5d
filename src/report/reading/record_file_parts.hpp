#pragma once

#include "reading/purchase_log.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Reads the record file at `path`, of `size` bytes, into `log` (its file
// begun) in at most `parts` parts, each cut at a line's start and read on a
// thread of its own, then taken in the file's order: the purchases, line
// numbers, car types and skipped lines are those one thread reads. Its
// lines are numbered after `lines_before`; of a date, at most
// `longest_date` bytes of a line longer than a block; where
// `decimal_commas`, its numbers take a decimal comma. Returns how many
// lines it has, or nothing where it is not cut in two or more (a file of
// one long line) or cannot be read so, and nothing was read.
std::optional<std::uint64_t> read_record_file_in_parts(const std::string& path, std::uint64_t size, std::size_t parts,
                                                       std::size_t longest_date, bool decimal_commas,
                                                       purchase_log& log, std::uint64_t lines_before);
