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
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kinds{{
        {"line skipped", "lines skipped"},
        {"reading not above the car type's previous one", "readings not above the car type's previous one"},
        {"date not read, its purchase in no period", "dates not read, their purchases in no period"},
    }};
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const std::uint64_t count = not_named_[index];
        if (count > 0) {
            buffer_ += file_name_ + ": " + std::to_string(count) + " more " +
                       std::string(count == 1 ? kinds[index].first : kinds[index].second) +
                       " (--all-problems names every one).\n";
        }
        not_named_[index] = 0;
    }
    flush();
}

void line_problems::flush()
{
    if (!buffer_.empty()) {
        errors_ << buffer_;
        errors_.flush();
        buffer_.clear();
    }
}
