#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records of a comma-separated text (RFC 4180, read leniently as
// spreadsheets and apps write it), fed its bytes in blocks of any size: a
// state machine in the manner of csv-core, whose state (in a field, in a
// quoted field, just after a quote) is kept across lines and blocks, so a
// quoted field of many lines costs its length once. Fields split at the
// separator; a field that starts with a quote (after spaces) runs to its
// closing quote, a doubled quote in it is one quote, a separator or a line
// end in it is part of it (as a line feed), and text after its closing
// quote is kept; the spaces and tabs around each field's text are dropped.
// It never fails: a quote left open at the end of the text ends its record
// there. Lines end as the text's first line end tells: a line feed (a
// carriage return before one dropped), or a bare carriage return, as iPhone
// apps end their exports' lines.
//
// Of a field, the first `longest_field_held` bytes are held, of a record
// the first `longest_record_held` and `most_fields_held` fields: a note of
// megabytes costs no more than that, and the fields after it are read.
class csv_tokenizer {
public:
    static constexpr std::size_t longest_field_held = std::size_t{64} << 10;
    static constexpr std::size_t longest_record_held = std::size_t{1} << 20;
    static constexpr std::size_t most_fields_held = 4096;

    // A record as it is handed on: the line it starts on, and its fields,
    // views valid until the next record.
    struct record {
        std::uint64_t line = 0;
        const std::vector<std::string_view>& fields;
        // Whether every field is empty: a blank line, or separators alone.
        bool is_blank() const;
    };

    explicit csv_tokenizer(char separator = ',');

    // Feeds the next bytes of the text; calls `take` with each record
    // they complete.
    template <typename Take>
    void feed(std::string_view bytes, Take&& take)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            at = take_bytes(bytes, at);
            if (complete_) {
                complete_ = false;
                hand_on(take);
            }
        }
    }
    // The text ended: the record left open, if any, is completed.
    template <typename Take>
    void finish(Take&& take)
    {
        if (end_text()) {
            hand_on(take);
        }
    }

    // The lines begun so far: the number of the last line, once the text
    // is all fed.
    std::uint64_t lines() const { return line_; }
    // Whether a quoted field is open: its record spans the line being read.
    bool in_quotes() const { return state_ == state::quoted; }

private:
    enum class state : std::uint8_t { field_start, unquoted, quoted, quote_in_quotes };
    enum class line_mode : std::uint8_t { unknown, line_feed, carriage_return };

    // Takes bytes from `at` until a record is complete or the bytes end;
    // returns where the rest begins.
    std::size_t take_bytes(std::string_view bytes, std::size_t at);
    // Takes a run of plain bytes from `at`, or one that does something.
    std::size_t step(std::string_view bytes, std::size_t at);
    // Takes a whole line of no quote from `at`, where one starts there:
    // true, and `at` after it, when it did.
    bool take_plain_line(std::string_view bytes, std::size_t& at);
    // Counts the line a byte or line end is of, and notes the record's.
    void begin_line();
    void take_byte(char byte);
    // Counts the lines the line feeds of a run inside quotes end.
    void count_line_feeds(std::string_view run);
    void take_line_end();
    void append(std::string_view text);
    void end_field();
    void end_record();
    // Ends the text: false where nothing was left open.
    bool end_text();
    void clear_record();

    template <typename Take>
    void hand_on(Take& take)
    {
        take(record{record_line_, fields_});
        clear_record();
    }

    char separator_;
    // Which bytes end a run of plain ones, outside quotes and inside.
    std::array<bool, 256> stops_unquoted_{};
    std::array<bool, 256> stops_quoted_{};
    state state_ = state::field_start;
    line_mode mode_ = line_mode::unknown;
    // A carriage return whose meaning the next byte tells.
    bool return_pending_ = false;
    bool complete_ = false;
    // Whether the record being read holds a byte yet.
    bool record_begun_ = false;
    bool at_line_start_ = true;
    std::uint64_t line_ = 0;
    std::uint64_t record_line_ = 0;
    // The fields of the record being read, one after another in `text_`.
    std::string text_;
    std::vector<std::size_t> field_ends_;
    std::size_t field_start_ = 0;
    std::vector<std::string_view> fields_;
};

// How many separators of each kind a spreadsheet saves a file with the
// first line of a text that holds any holds outside quotes, read by the
// same machine: what tells the separator.
struct separator_counts {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
};
separator_counts count_separators(std::string_view text);
