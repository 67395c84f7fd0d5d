#include "reading/csv_records.hpp"

#include <algorithm>

namespace {

bool is_space(char character)
{
    return character == ' ' || character == '\t';
}

// The field without the spaces and tabs around its text.
std::string_view trimmed_field(std::string_view field)
{
    while (!field.empty() && is_space(field.front())) {
        field.remove_prefix(1);
    }
    while (!field.empty() && is_space(field.back())) {
        field.remove_suffix(1);
    }
    return field;
}

}  // namespace

bool csv_records::take(std::uint64_t line_number, std::string_view line)
{
    if (!open_) {
        first_line_ = line_number;
        // Most records are a line of their own, split where it lies.
        open_ = !split(line) && line.size() < longest_quoted_record;
        if (open_) {
            // Held on: the fields, should the file end here, are views into
            // what is held.
            text_.assign(line);
            split(text_);
        }
        return !open_;
    }
    text_ += '\n';
    text_ += line;
    open_ = !split(text_) && text_.size() < longest_quoted_record;
    return !open_;
}

bool csv_records::finish()
{
    if (!open_) {
        return false;
    }
    open_ = false;
    return true;
}

bool csv_records::is_blank() const
{
    return std::all_of(fields_.begin(), fields_.end(), [](std::string_view field) { return field.empty(); });
}

bool csv_records::split(std::string_view text)
{
    fields_.clear();
    unquoted_.clear();
    // Never more than the text: the views into it stay where they are.
    unquoted_.reserve(text.size());
    const std::size_t size = text.size();
    for (std::size_t at = 0;;) {
        while (at < size && text[at] == ' ') {
            ++at;
        }
        if (at < size && text[at] == '"') {
            // Quoted: to the closing quote, a doubled one taken as one; what
            // follows it up to the separator is no part of the field.
            const std::size_t start = ++at;
            std::size_t quote = text.find('"', at);
            std::string_view field = text.substr(start, quote - start);
            if (quote != std::string_view::npos && quote + 1 < size && text[quote + 1] == '"') {
                const std::size_t first = unquoted_.size();
                while (quote != std::string_view::npos && quote + 1 < size && text[quote + 1] == '"') {
                    unquoted_.append(text.substr(at, quote + 1 - at));
                    at = quote + 2;
                    quote = text.find('"', at);
                }
                unquoted_.append(text.substr(at, quote == std::string_view::npos ? std::string_view::npos
                                                                                  : quote - at));
                field = std::string_view(unquoted_).substr(first);
            }
            fields_.push_back(trimmed_field(field));
            if (quote == std::string_view::npos) {
                return false;
            }
            at = quote + 1;
            while (at < size && text[at] != separator_) {
                ++at;
            }
        } else {
            const std::size_t start = at;
            while (at < size && text[at] != separator_) {
                ++at;
            }
            fields_.push_back(trimmed_field(text.substr(start, at - start)));
        }
        if (at >= size) {
            return true;
        }
        ++at;
    }
}

separator_counts count_separators(std::string_view line)
{
    separator_counts counts;
    bool quoted = false;
    for (const char character : line) {
        quoted = character == '"' ? !quoted : quoted;
        if (!quoted) {
            counts.commas += character == ',' ? 1U : 0U;
            counts.semicolons += character == ';' ? 1U : 0U;
            counts.tabs += character == '\t' ? 1U : 0U;
        }
    }
    return counts;
}
