#pragma once

#include "fuzz_check.hpp"
#include "plain_twins.hpp"
#include "reading/csv_tokenizer.hpp"
#include "reading/purchase_reading.hpp"
#include "reading/tables/table_reading.hpp"
#include "record_format/number_text_form.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// What every reader of exports and sheets must keep to, whatever bytes it
// reads: each purchase handed on plausible, of a car, and named by a line
// of the input; each skip named in one line; each row lost of a car.
// Each line of what it was handed, as a transcript: the same input in
// another form must give the same one.
class checking_visitor final : public purchase_visitor {
public:
    explicit checking_visitor(std::uint64_t lines) : lines_(lines) {}
    void purchase(std::uint64_t line_number, const stored_purchase& purchase) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(is_plausible(purchase));
        // A date that is no day (or none) is handed on as typed: the report
        // counts the purchase in every figure but periods.
        FUZZ_CHECK(!purchase.car_type.empty());
        ++purchases;
        transcript.push_back(std::to_string(line_number) + " " + std::string(purchase.date) + "|" +
                             std::string(purchase.car_type) + "|" + format_number(purchase.odometer) + "|" +
                             format_number(purchase.fuel_quantity) + "|" + format_number(purchase.total_cost) + "|" +
                             std::to_string(static_cast<int>(purchase.fill)) + "|" +
                             std::to_string(static_cast<int>(purchase.form)));
    }
    void skipped(std::uint64_t line_number, const std::string& reason, skipped_look /*look*/) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(!reason.empty() && reason.find_first_of("\r\n") == std::string::npos);
        ++skips;
        transcript.push_back(std::to_string(line_number) + " skipped: " + reason);
    }
    void purchase_lost(std::uint64_t line_number, std::string_view car_type, std::string_view date) override
    {
        FUZZ_CHECK(line_number >= 1 && line_number <= lines_);
        FUZZ_CHECK(!car_type.empty());
        transcript.push_back(std::to_string(line_number) + " lost: " + std::string(car_type) + "|" +
                             std::string(date));
    }

    std::uint64_t purchases = 0;
    std::uint64_t skips = 0;
    std::vector<std::string> transcript;

private:
    std::uint64_t lines_;
};

// The lines of the input, however they end.
inline std::uint64_t line_count(std::string_view content)
{
    std::uint64_t lines = 1;
    for (std::size_t index = 0; index < content.size(); ++index) {
        lines += content[index] == '\n' || (content[index] == '\r' && (index + 1 == content.size() ||
                                                                       content[index + 1] != '\n'));
    }
    return lines;
}

// The records of a text as the tokenizer hands them on, to set beside the
// plain twin's: the same lines and fields, one by one.
inline void check_tokenizer_against_twin(std::string_view text, char separator)
{
    const std::vector<plain_record> plain =
        plain_csv_records(text, separator, csv_tokenizer::longest_field_held, csv_tokenizer::longest_record_held,
                          csv_tokenizer::most_fields_held);
    // In blocks of an odd size, so that states cross them, and whole, so
    // that lines of no quote are split as views.
    for (const std::size_t block : {std::size_t{7}, text.size() + 1}) {
        std::vector<plain_record> fast;
        csv_tokenizer tokenizer(separator);
        const auto take = [&fast](const csv_tokenizer::record& record) {
            fast.push_back({record.line, std::vector<std::string>(record.fields.begin(), record.fields.end())});
        };
        for (std::size_t start = 0; start < text.size(); start += block) {
            tokenizer.feed(text.substr(start, block), take);
        }
        tokenizer.finish(take);
        FUZZ_CHECK(fast.size() == plain.size());
        for (std::size_t index = 0; index < fast.size(); ++index) {
            FUZZ_CHECK(fast[index].line == plain[index].line);
            FUZZ_CHECK(fast[index].fields == plain[index].fields);
        }
    }
}

// The same table in forms people's files take, each of which must read as
// it does: with a UTF-8 byte-order mark, with CR LF line ends, and with
// every field quoted (where a first line declares no separator), each
// after the text's own byte-order mark where it has one. A form that would
// change what the text says is left out.
// The forms, each with whether it is quoted.
struct table_form {
    std::string text;
    bool quoted = false;
};
inline std::vector<table_form> other_forms(std::string_view text, char separator, bool may_quote, bool marked)
{
    std::vector<table_form> forms;
    if (!marked && text.substr(0, 3) != "\xEF\xBB\xBF") {
        forms.push_back({"\xEF\xBB\xBF" + std::string(text)});
    }
    if (text.find('\r') == std::string_view::npos) {
        std::string with_returns;
        for (const char character : text) {
            with_returns += character == '\n' ? std::string("\r\n") : std::string(1, character);
        }
        forms.push_back({with_returns});
    }
    // Road Trip declares its marks in quotes on its first line; a first
    // line of separators of more than one kind tells no one separator a
    // spreadsheet would have quoted the fields for.
    std::string_view first_separated = text;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        first_separated = text.substr(start, end - start);
        if (first_separated.find_first_of(",;\t") != std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const auto kinds = static_cast<int>(first_separated.find(',') != std::string_view::npos) +
                       static_cast<int>(first_separated.find(';') != std::string_view::npos) +
                       static_cast<int>(first_separated.find('\t') != std::string_view::npos);
    const bool declares = text.substr(0, 4) == "sep=" || text.substr(0, 13) == "ROAD TRIP CSV" || !may_quote ||
                          kinds > 1;
    if (!declares && text.find('\r') == std::string_view::npos && !text.empty() && text.back() == '\n' &&
        text.size() < csv_tokenizer::longest_field_held) {
        std::string quoted;
        csv_tokenizer tokenizer(separator);
        const auto take = [&](const csv_tokenizer::record& record) {
            for (std::size_t index = 0; index < record.fields.size(); ++index) {
                quoted += index == 0 ? "\"" : std::string(1, separator) + "\"";
                for (const char character : record.fields[index]) {
                    quoted += character == '"' ? std::string("\"\"") : std::string(1, character);
                }
                quoted += '"';
            }
            quoted += '\n';
        };
        tokenizer.feed(text, take);
        tokenizer.finish(take);
        forms.push_back({quoted, true});
    }
    return forms;
}

// Reads `content` as a table, checks what it hands on, and demands the same
// from each other form of it; returns what reading it as given found.
inline table_summary check_table(std::string_view content, const table_setup& setup)
{
    checking_visitor visitor(line_count(content));
    std::istringstream input{std::string(content)};
    table_summary summary = read_table(input, setup, visitor, 0);
    FUZZ_CHECK(summary.lines <= line_count(content));
    FUZZ_CHECK(visitor.purchases + visitor.skips + summary.rows_passed_over + summary.rows_unread +
                   summary.fuel_unknown_lost + summary.records_not_rows ==
               summary.records);
    std::string_view text = content;
    const bool marked = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (marked) {
        text.remove_prefix(3);
    }
    check_tokenizer_against_twin(text, summary.separator);
    FUZZ_CHECK(plain_csv_records(text, summary.separator, csv_tokenizer::longest_field_held,
                                 csv_tokenizer::longest_record_held, csv_tokenizer::most_fields_held)
                   .size() == summary.records);
    for (const table_form& form : other_forms(text, summary.separator, setup.kind != export_kind::road_trip, marked)) {
        const std::string bytes = (marked ? "\xEF\xBB\xBF" : "") + form.text;
        checking_visitor again(line_count(bytes));
        std::istringstream other(bytes);
        const table_summary other_summary = read_table(other, setup, again, 0);
        // Quoting may move where a first line of several kinds of
        // separators splits, and with it the separator it tells.
        if (form.quoted && other_summary.separator != summary.separator) {
            continue;
        }
        FUZZ_CHECK(other_summary.separator == summary.separator);
        FUZZ_CHECK(again.transcript == visitor.transcript);
        FUZZ_CHECK(other_summary.rows_passed_over == summary.rows_passed_over);
    }
    return summary;
}
