#include "reading/csv_tokenizer.hpp"

#include <algorithm>
#include <cstring>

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

bool csv_tokenizer::record::is_blank() const
{
    return std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); });
}

csv_tokenizer::csv_tokenizer(char separator) : separator_(separator)
{
    for (const char stop : {separator, '\r', '\n'}) {
        stops_unquoted_[static_cast<unsigned char>(stop)] = true;
    }
    for (const char stop : {'"', '\r', '\n'}) {
        stops_quoted_[static_cast<unsigned char>(stop)] = true;
    }
}

std::size_t csv_tokenizer::take_bytes(std::string_view bytes, std::size_t at)
{
    // The common bytes here, in one loop; line ends, and what follows a
    // carriage return, one at a time by step().
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    while (at < size && !complete_) {
        if (take_plain_line(bytes, at)) {
            break;
        }
        const char byte = data[at];
        if (return_pending_ || byte == '\r' || byte == '\n') {
            at = step(bytes, at);
            continue;
        }
        begin_line();
        record_begun_ = true;
        switch (state_) {
        case state::field_start:
            if (byte == ' ') {
                ++at;  // spaces before a quote are no part of its field
                continue;
            }
            if (byte == '"') {
                state_ = state::quoted;
                ++at;
                continue;
            }
            if (byte == separator_) {
                end_field();
                ++at;
                continue;
            }
            state_ = state::unquoted;
            [[fallthrough]];
        case state::unquoted: {
            std::size_t end = at;
            while (end < size && !stops_unquoted_[static_cast<unsigned char>(data[end])]) {
                ++end;
            }
            append(bytes.substr(at, end - at));
            if (end < size && data[end] == separator_) {
                end_field();
                state_ = state::field_start;
                ++end;
            }
            at = end;
            continue;
        }
        case state::quoted: {
            // Once lines are known to end in line feeds, a line feed inside
            // quotes is a byte of the field like any other, and the lines it
            // ends are counted as the run is taken: a note of many lines
            // costs what a note of one does.
            const bool feeds_in_run = mode_ == line_mode::line_feed;
            std::size_t end = at;
            if (feeds_in_run) {
                end = std::min(bytes.find('"', at), size);
                end = std::min(bytes.substr(0, end).find('\r', at), end);
                count_line_feeds(bytes.substr(at, end - at));
            } else {
                while (end < size && !stops_quoted_[static_cast<unsigned char>(data[end])]) {
                    ++end;
                }
            }
            append(bytes.substr(at, end - at));
            if (end < size && data[end] == '"') {
                begin_line();  // the quote may be the first byte of a line
                state_ = state::quote_in_quotes;
                ++end;
            }
            at = end;
            continue;
        }
        case state::quote_in_quotes:
            at = step(bytes, at);
            continue;
        }
    }
    return at;
}

bool csv_tokenizer::take_plain_line(std::string_view bytes, std::size_t& at)
{
    // A whole line, once lines are known to end in line feeds, whose quoted
    // fields close on it with nothing after their quote and hold no quote,
    // needs no state: its fields are views into the bytes, as the machine
    // would read them. Any other line goes through the machine.
    if (mode_ != line_mode::line_feed || return_pending_ || record_begun_ || state_ != state::field_start ||
        !field_ends_.empty()) {
        return false;
    }
    const std::size_t room = std::min(bytes.size() - at, longest_field_held);
    const void* const found = std::memchr(bytes.data() + at, '\n', room);
    if (found == nullptr) {
        return false;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    fields_.clear();
    for (std::size_t start = 0;;) {
        while (start < line.size() && line[start] == ' ') {
            ++start;
        }
        std::size_t stop = 0;
        if (start < line.size() && line[start] == '"') {
            const std::size_t close = line.find('"', start + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            stop = close + 1;
            while (stop < line.size() && (line[stop] == ' ' || line[stop] == '\t') && line[stop] != separator_) {
                ++stop;
            }
            if (stop < line.size() && line[stop] != separator_) {
                return false;  // a doubled quote, or text after the closing one
            }
            fields_.push_back(trimmed_field(line.substr(start + 1, close - start - 1)));
        } else {
            // Fields are short: a byte at a time beats a search for each of
            // the two that end one.
            stop = start;
            while (stop < line.size() && line[stop] != separator_) {
                if (line[stop] == '"') {
                    return false;
                }
                ++stop;
            }
            fields_.push_back(trimmed_field(line.substr(start, stop - start)));
        }
        if (stop >= line.size()) {
            break;
        }
        if (fields_.size() + 1 >= most_fields_held) {
            return false;  // past the fields held: as the machine reads it
        }
        start = stop + 1;
    }
    ++line_;
    record_line_ = line_;
    complete_ = true;
    at = end + 1;
    return true;
}

std::size_t csv_tokenizer::step(std::string_view bytes, std::size_t at)
{
    const char byte = bytes[at];
    if (return_pending_) {
        // A carriage return before a line feed is one line end with it; any
        // other byte after the first tells that lines end in carriage
        // returns alone, or, once they are known to end in line feeds, that
        // it is a byte of its field.
        return_pending_ = false;
        if (byte == '\n') {
            mode_ = line_mode::line_feed;
            take_line_end();
            return at + 1;
        }
        if (mode_ == line_mode::unknown) {
            mode_ = line_mode::carriage_return;
            take_line_end();
        } else {
            take_byte('\r');
        }
        return at;
    }
    if (byte == '\r') {
        if (mode_ == line_mode::carriage_return) {
            take_line_end();
        } else {
            begin_line();
            return_pending_ = true;
        }
        return at + 1;
    }
    if (byte == '\n' && mode_ != line_mode::carriage_return) {
        mode_ = line_mode::line_feed;
        take_line_end();
        return at + 1;
    }
    begin_line();
    record_begun_ = true;
    switch (state_) {
    case state::field_start:
        if (byte == ' ') {
            return at + 1;  // spaces before a quote are no part of its field
        }
        if (byte == '"') {
            state_ = state::quoted;
            return at + 1;
        }
        if (byte == separator_) {
            end_field();
            return at + 1;
        }
        state_ = state::unquoted;
        return at;
    case state::unquoted: {
        std::size_t end = at;
        while (end < bytes.size() && !stops_unquoted_[static_cast<unsigned char>(bytes[end])]) {
            ++end;
        }
        if (end == at && bytes[at] != separator_) {
            end = at + 1;  // a line feed in lines that end in carriage returns
        }
        append(bytes.substr(at, end - at));
        if (end < bytes.size() && bytes[end] == separator_) {
            end_field();
            state_ = state::field_start;
            return end + 1;
        }
        return end;
    }
    case state::quoted: {
        std::size_t end = at;
        while (end < bytes.size() && !stops_quoted_[static_cast<unsigned char>(bytes[end])]) {
            ++end;
        }
        if (end == at && bytes[at] != '"') {
            end = at + 1;  // a line feed in lines that end in carriage returns
        }
        append(bytes.substr(at, end - at));
        if (end < bytes.size() && bytes[end] == '"') {
            state_ = state::quote_in_quotes;
            return end + 1;
        }
        return end;
    }
    case state::quote_in_quotes:
        if (byte == '"') {
            append("\"");  // a doubled quote is one
            state_ = state::quoted;
            return at + 1;
        }
        if (byte == separator_) {
            end_field();
            state_ = state::field_start;
            return at + 1;
        }
        // Text after the closing quote is kept, as an unquoted field's.
        state_ = state::unquoted;
        return at;
    }
    return at + 1;
}

void csv_tokenizer::begin_line()
{
    if (at_line_start_) {
        at_line_start_ = false;
        ++line_;
    }
    if (!record_begun_ && state_ == state::field_start && field_ends_.empty()) {
        record_line_ = line_;
    }
}

void csv_tokenizer::count_line_feeds(std::string_view run)
{
    // Each line feed but a last one that ends the run starts a line that
    // has a byte; after that last one, a line not yet begun.
    for (std::size_t at = run.find('\n'); at != std::string_view::npos; at = run.find('\n', at + 1)) {
        if (at + 1 == run.size()) {
            at_line_start_ = true;
            break;
        }
        ++line_;
    }
}

void csv_tokenizer::take_byte(char byte)
{
    begin_line();
    record_begun_ = true;
    if (state_ == state::field_start || state_ == state::quote_in_quotes) {
        state_ = state::unquoted;
    }
    append(std::string_view(&byte, 1));
}

void csv_tokenizer::take_line_end()
{
    begin_line();
    at_line_start_ = true;
    if (state_ == state::quoted) {
        append("\n");  // a line end inside quotes belongs to its field
        return;
    }
    end_record();
}

void csv_tokenizer::append(std::string_view text)
{
    const std::size_t held = text_.size();
    if (held - field_start_ + text.size() <= longest_field_held && held + text.size() <= longest_record_held) {
        text_.append(text.data(), text.size());
        return;
    }
    const std::size_t room = std::min(longest_field_held - std::min(longest_field_held, held - field_start_),
                                      longest_record_held - std::min(longest_record_held, held));
    text_.append(text.substr(0, room));
}

void csv_tokenizer::end_field()
{
    // Past the fields held, separators join the last field's text, which
    // is not held either.
    if (field_ends_.size() + 1 >= most_fields_held) {
        return;
    }
    field_ends_.push_back(text_.size());
    field_start_ = text_.size();
}

void csv_tokenizer::end_record()
{
    field_ends_.push_back(text_.size());
    fields_.clear();
    std::size_t start = 0;
    for (const std::size_t end : field_ends_) {
        fields_.push_back(trimmed_field(std::string_view(text_).substr(start, end - start)));
        start = end;
    }
    complete_ = true;
    state_ = state::field_start;
}

bool csv_tokenizer::end_text()
{
    // A carriage return at the very end is the first line end, and so a
    // bare one; in lines that end in line feeds it ends the last line.
    if (return_pending_) {
        return_pending_ = false;
        if (mode_ == line_mode::unknown) {
            mode_ = line_mode::carriage_return;
            take_line_end();
            if (complete_) {
                complete_ = false;
                return true;
            }
        } else {
            record_begun_ = true;  // the last line, its carriage return dropped
        }
    }
    if (!record_begun_ && field_ends_.empty() && state_ == state::field_start) {
        return false;
    }
    end_record();
    complete_ = false;
    return true;
}

void csv_tokenizer::clear_record()
{
    text_.clear();
    field_ends_.clear();
    field_start_ = 0;
    record_begun_ = false;
}

separator_counts count_separators(std::string_view text)
{
    // Line by line, each read alone by the same machine at each separator:
    // a quote opened as another separator places quotes runs to the
    // line's end, not through the file.
    const auto separators_in = [](std::string_view line, char separator) {
        csv_tokenizer tokenizer(separator);
        std::size_t fields = 0;
        const auto take = [&fields](const csv_tokenizer::record& record) {
            fields = fields == 0 ? record.fields.size() : fields;
        };
        tokenizer.feed(line, take);
        tokenizer.finish(take);
        return fields > 0 ? fields - 1 : 0;
    };
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        if (line.find_first_of(",;\t") != std::string_view::npos) {
            const separator_counts counts{separators_in(line, ','), separators_in(line, ';'),
                                          separators_in(line, '\t')};
            if (counts.commas + counts.semicolons + counts.tabs > 0) {
                return counts;
            }
        }
        start = end + 1;
    }
    return {};
}
