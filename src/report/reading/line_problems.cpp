#include "line_problems.hpp"

#include <ostream>
#include <utility>

namespace {

constexpr std::size_t buffer_size = std::size_t{64} << 10;

}  // namespace

line_problems::line_problems(std::string file_name, std::ostream& errors, std::uint64_t named_at_most)
    : file_name_(std::move(file_name)), errors_(errors), named_at_most_(named_at_most)
{
    buffer_.reserve(buffer_size);
}

void line_problems::add(problem_kind kind, std::uint64_t line_number, std::string_view text)
{
    if (first_named_.size() < usually_named) {
        first_named_.push_back(file_name_ + ':' + std::to_string(line_number) + ": " + std::string(text));
    } else {
        ++beyond_first_[static_cast<std::size_t>(kind)];
    }
    if (!names_next()) {
        ++not_named_[static_cast<std::size_t>(kind)];
        return;
    }
    ++named_;
    buffer_ += file_name_;
    buffer_ += ':';
    buffer_ += std::to_string(line_number);
    buffer_ += ": ";
    buffer_ += text;
    buffer_ += '\n';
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
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kinds{{
        {"line skipped", "lines skipped"},
        {"reading not above the car type's previous one", "readings not above the car type's previous one"},
        {"date not read, its purchase in no period", "dates not read, their purchases in no period"},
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
