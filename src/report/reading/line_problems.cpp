/*
 * Feeds each problem to two outputs with separate limits: text for the error stream, and a short
 * list kept in memory for a page. What passes either limit is only tallied by kind, in an array of
 * its own, and becomes closing lines of counts. Stream text gathers in a buffer that is written
 * out when it fills and in finish(), which therefore has to follow the last add().
 */
#include "line_problems.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

constexpr std::size_t buffer_size = std::size_t{64} << 10;

}  // namespace

line_problems::line_problems(std::string file_name, std::ostream& errors, std::uint64_t named_at_most)
    : file_name_(std::move(file_name)), errors_(errors), named_at_most_(std::max(named_at_most, usually_named))
{
    buffer_.reserve(buffer_size);
}

void line_problems::add(problem_kind kind, std::uint64_t line_number, std::string_view text)
{
    // The stream's limit is at least usually_named, so a problem kept here also passes the check
    // below. With a limit of 250, the 101st is still named on the stream but already counts as
    // beyond the page's first 100.
    const bool kept = first_named_.size() < usually_named;
    if (!kept) {
        ++beyond_first_[static_cast<std::size_t>(kind)];
    }
    if (!names_next()) {
        ++not_named_[static_cast<std::size_t>(kind)];
        return;
    }
    // Standard error names at least the lines a page keeps.
    ++named_;
    std::string line = file_name_ + ':' + std::to_string(line_number) + ": ";
    line += text;
    buffer_ += line;
    buffer_ += '\n';
    if (kept) {
        first_named_.push_back(std::move(line));
    }
    if (buffer_.size() >= buffer_size) {
        flush();
    }
}

void line_problems::finish()
{
    for (std::size_t kind = 0; kind < not_named_.size(); ++kind) {
        if (not_named_[kind] > 0) {
            buffer_ += counted_line(kind, not_named_[kind], true) + '\n';
        }
        // Zeroed so that a second call would not write the same counts again.
        not_named_[kind] = 0;
    }
    flush();
}

std::vector<std::string> line_problems::first_and_counted() const
{
    std::vector<std::string> lines = first_named_;
    for (std::size_t kind = 0; kind < beyond_first_.size(); ++kind) {
        if (beyond_first_[kind] > 0) {
            lines.push_back(counted_line(kind, beyond_first_[kind], false));
        }
    }
    return lines;
}

std::string line_problems::counted_line(std::size_t kind, std::uint64_t count, bool with_option) const
{
    // Indexed by the value of problem_kind, so the rows must stay in that enum's order.
    constexpr std::array<std::pair<std::string_view, std::string_view>, problem_kinds> kinds{{
        {"line skipped", "lines skipped"},
        {"reading not above the car type's previous one", "readings not above the car type's previous one"},
        {"date not read, its purchase in no period", "dates not read, their purchases in no period"},
        {"car type not UTF-8", "car types not UTF-8"},
        {"reading out of order, set aside", "readings out of order, set aside"},
        {"top-up", "top-ups"},
        {"fill not recorded", "fills not recorded"},
        {"price far off", "prices far off"},
        {"pair of car types that differ only in capitals", "pairs of car types that differ only in capitals"},
    }};
    return file_name_ + ": " + std::to_string(count) + " more " +
           std::string(count == 1 ? kinds[kind].first : kinds[kind].second) +
           (with_option ? " (--all-problems names every one)." : ".");
}

void line_problems::flush()
{
    if (!buffer_.empty()) {
        errors_ << buffer_;
        errors_.flush();
        buffer_.clear();
    }
}
