#include "recorder/console_dialogue.hpp"

#include "record_format/number_text_form.hpp"
#include "record_format/purchase_entry.hpp"
#include "record_format/record_line.hpp"
#include "recorder/entry_advice.hpp"
#include "recorder/entry_reading.hpp"
#include "recorder/guarded_input.hpp"
#include "recorder/message_text.hpp"
#include "recorder/record_file.hpp"
#include "recorder/slip_warning.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

// The first read that failed, in words the user knows the field by; later
// reads are skipped and add nothing.
class first_problem {
public:
    explicit first_problem(answer_source source) : at_keyboard_(source == answer_source::keyboard) {}

    void note(read_outcome outcome, const char* field)
    {
        if (!text_.empty()) {
            return;
        }
        switch (outcome) {
        case read_outcome::value_read:
        case read_outcome::skipped:
            break;
        case read_outcome::input_ended:
            text_ = std::string("the input ended before the ") + field + " was entered";
            break;
        case read_outcome::not_a_number:
            text_ = std::string("the ") + field + " is not a number";
            break;
        case read_outcome::too_large:
            text_ = std::string("the ") + field + " is too large";
            break;
        case read_outcome::too_long:
            text_ = std::string("the ") + field + " is too long to hold in memory";
            break;
        }
    }

    // An entry that is not a number is named as typed. A number typed with
    // text right after it ("28.5L") leaves that text to the next entry,
    // which then is not a number: the message says where the text came
    // from rather than blame the entry it landed in.
    void note_number(std::istream& input, read_outcome outcome, const char* field, const std::string& typed)
    {
        if (outcome == read_outcome::not_a_number && text_.empty()) {
            const std::string word = typed + rest_of_word(input);
            // "55.20EUR" stops in what looks like an exponent: the number
            // before its marker is what was meant.
            const std::size_t marker = typed.find_first_of("eE");
            double meant = 0;
            if (left_by_ != nullptr) {
                const std::string advice = comma_advice(left_typed_, word, left_by_);
                text_ = std::string("the ") + field + " is not a number: \"" + shown_in_message(word) +
                        "\" was left over from the " + left_by_ + " \"" + shown_in_message(left_typed_ + word) + '"' +
                        (advice.empty() ? unit_advice(left_typed_, word) : advice);
            } else if (marker != std::string::npos && read_complete_number(typed.substr(0, marker), meant)) {
                text_ = left_over_after(field, typed.substr(0, marker), word.substr(marker));
            } else {
                text_ = std::string("the ") + field + " \"" + shown_in_message(word) + "\" is not a number" +
                        money_advice(word);
            }
        }
        note(outcome, field);
        if (at_keyboard_) {
            one_answer_per_line(input, field, typed, answer_kind::number);
            return;
        }
        const bool left_text = outcome == read_outcome::value_read && entry_left_text(input);
        left_by_ = left_text ? field : nullptr;
        left_typed_ = left_text ? typed : std::string();
    }

    // The last entry leaves its text to no other: text right after it
    // ("55,20", "55.20EUR") makes it no number.
    void note_last_number(std::istream& input, read_outcome outcome, const char* field, const std::string& typed)
    {
        note_number(input, outcome, field, typed);
        if (at_keyboard_) {
            return;
        }
        if (text_.empty() && left_by_ != nullptr) {
            text_ = left_over_after(field, typed, rest_of_word(input));
        }
    }

    void note_word(std::istream& input, read_outcome outcome, const char* field, const std::string& word,
                   answer_kind kind)
    {
        note(outcome, field);
        if (at_keyboard_) {
            one_answer_per_line(input, field, word, kind);
        }
    }

    const std::string& text() const { return text_; }

private:
    // At a keyboard, what follows an answer on its line is no answer to
    // the next question: more words refuse the purchase at once, and so
    // does text right after a number ("28.5L"). The questions after it are
    // then passed over.
    void one_answer_per_line(std::istream& input, const char* field, const std::string& typed, answer_kind kind)
    {
        if (!text_.empty() || !input.good()) {
            return;
        }
        const rest_of_line rest = take_rest_of_line(input);
        if (rest.words > 0) {
            // A word of any length is quoted by its first few dozen bytes,
            // cut where a character starts.
            constexpr std::size_t longest_quoted = 40;
            std::size_t quoted = std::min(typed.size(), longest_quoted);
            const auto continues_a_character = [&typed](std::size_t at) {
                return (static_cast<unsigned char>(typed[at]) & 0xc0) == 0x80;
            };
            while (quoted < typed.size() && quoted > 0 && continues_a_character(quoted)) {
                --quoted;
            }
            std::string line = typed.substr(0, quoted) + (quoted < typed.size() ? "..." : "") + rest.text;
            line.erase(line.find_last_not_of(" \t\v\f\r") + 1);
            const bool whole = rest.whole && quoted == typed.size();
            text_ = std::string("the ") + field + " \"" + shown_in_message(line) + "\" is " +
                    count_in_words(rest.words + 1) + " words: " + one_word_advice(kind, line, whole, typed);
        } else if (!rest.blank) {
            const std::size_t end = rest.text.find_first_of(" \t\v\f\r");
            text_ = left_over_after(field, typed, rest.text.substr(0, end));
        } else {
            return;
        }
        input.setstate(std::ios_base::failbit);
    }

    // A number with text right after it that no later entry takes.
    static std::string left_over_after(const char* field, const std::string& number, const std::string& left_over)
    {
        return std::string("the ") + field + " \"" + shown_in_message(number + left_over) + "\" is not a number: \"" +
               shown_in_message(left_over) + "\" was left over after \"" + shown_in_message(number) + '"' +
               (comma_advice(number, left_over, field).empty() ? unit_advice(number, left_over)
                                                               : comma_advice(number, left_over, field));
    }

    bool at_keyboard_;
    std::string text_;
    const char* left_by_ = nullptr;
    std::string left_typed_;
};

void write_confirmation(std::ostream& output, const purchase_entry& entry)
{
    output << "\nYou have entered the follwoing: \n\n On the " << entry.date << "  you purchased fuel for the  "
           << entry.car_type << "\n you have the Odometer reading " << format_number(entry.odometer)
           << " Kilometers and you obtained " << format_number(entry.fuel_quantity)
           << " lites of\n fuel with a total cost of $ " << format_number(entry.total_cost);
}

// Takes two characters, normally the line end of the cost entry and the
// first Enter, then waits until a third arrives without taking it. Returns
// at once when the input has failed or ended.
void wait_for_exit(std::istream& input)
{
    if (std::ostream* tied = input.tie()) {
        tied->flush();
    }
    if (!input.good()) {
        return;
    }
    using traits = std::char_traits<char>;
    std::streambuf& source = *input.rdbuf();
    read_guarded(input, [&source] {
        if (source.sbumpc() != traits::eof() && source.sbumpc() != traits::eof()) {
            source.sgetc();
        }
    });
}

// Takes a line with its end; whether it was a press of Enter alone, and
// the input is still good.
bool take_enter_alone(std::istream& input)
{
    const bool blank = take_rest_of_line(input).blank;
    using traits = std::char_traits<char>;
    read_guarded(input, [&input] {
        if (input.good() && input.rdbuf()->sbumpc() == traits::eof()) {
            input.setstate(std::ios_base::eofbit);
        }
    });
    return blank && input.good();
}

// At a keyboard, below a message: takes the line end of the last answer,
// then counts only presses of Enter on a line of their own, two of them,
// so that an answer typed to a question that flashed past, with its Enter,
// does not close the window before the message is read. Returns at once
// when the input has ended.
void wait_for_enter_on_empty_lines(std::istream& input)
{
    if (std::ostream* tied = input.tie()) {
        tied->flush();
    }
    if (!input.good()) {
        return;
    }
    take_enter_alone(input);
    for (int presses = 0; presses < 2 && input.good();) {
        presses += take_enter_alone(input) ? 1 : 0;
    }
}

// At a keyboard, while another program has the record file open: each
// press of Enter tries again, the purchase kept as typed, so the person
// can close the spreadsheet and store it; a second try that still finds
// the file open gives up.
append_refusal store_once_let_go(std::istream& input, std::ostream& errors, const purchase_entry& entry,
                                 const std::string& record_path, const purchase_store& store)
{
    errors << "\nAnother program has " << record_path
           << " open (a spreadsheet or editor?): close it and press Enter to store this purchase, or press Enter "
              "twice to give up.\n"
           << std::flush;
    if (std::ostream* tied = input.tie()) {
        tied->flush();
    }
    // Each press leaves its line end to be read, as the cost's answer did,
    // so the wait for Enter to exit is the same after it.
    drop_rest_of_line(input);
    append_refusal refusal{"another program has " + record_path + " open", true};
    for (int tries = 0; tries < 2 && refusal.held_open && input.good(); ++tries) {
        using traits = std::char_traits<char>;
        read_guarded(input, [&input] {
            if (input.good() && input.rdbuf()->sbumpc() == traits::eof()) {
                input.setstate(std::ios_base::eofbit);
            }
        });
        take_rest_of_line(input);
        if (!input.good()) {
            break;
        }
        refusal = store(entry, errors);
        if (refusal.held_open && tries == 0) {
            errors << record_path << " is still open; close it and press Enter, or press Enter again to give up.\n"
                   << std::flush;
        }
    }
    return refusal;
}

}  // namespace

int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path,
                 answer_source source)
{
    return run_dialogue(input, output, errors, record_path, source,
                        [&record_path](const purchase_entry& entry, std::ostream& notices) {
                            return append_record(entry, record_path, notices);
                        });
}

int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path,
                 answer_source source, const purchase_store& store)
{
    purchase_entry entry;
    first_problem problem(source);

    output << "Please enter todays DATE:  using the separators __/__/____\n\n";
    problem.note_word(input, read_entry_word(input, entry.date), "date", entry.date, answer_kind::date);
    output << "\nPlease enter the CAR TYPE\n\n";
    problem.note_word(input, read_entry_word(input, entry.car_type), "car type", entry.car_type, answer_kind::word);
    std::string typed;
    output << "\nPlease enter the cars ODOMETER reading \n\n";
    problem.note_number(input, read_decimal_entry(input, entry.odometer, typed), "odometer reading", typed);
    const std::string typed_odometer = typed;
    output << "\nPlease enter the FUEL QTY PURCHASED in litres\n\n";
    problem.note_number(input, read_decimal_entry(input, entry.fuel_quantity, typed), "fuel quantity", typed);
    output << "\nPlease enter the TOTAL COST of fuel\n\n";
    problem.note_last_number(input, read_decimal_entry(input, entry.total_cost, typed), "total cost", typed);

    write_confirmation(output, entry);
    // A failed entry records nothing rather than a value the user never typed.
    // The confirmation is on the screen before any word about the wait for
    // the file.
    output.flush();
    const bool entered = problem.text().empty();
    append_refusal refusal = entered ? store(entry, errors) : append_refusal{problem.text()};
    if (refusal.held_open && source == answer_source::keyboard) {
        refusal = store_once_let_go(input, errors, entry, record_path, store);
    }
    const bool stored = refusal.stored();

    // What looks like a slip is told while the person still has the receipt.
    const std::string warning = stored ? slip_warning(entry, record_path, typed_odometer) : std::string();

    output << "\n\n Thank you\n\n";
    if (!stored || !warning.empty()) {
        output.flush();  // the message belongs below the thanks
        if (!stored) {
            errors << "Nothing was recorded: " << refusal.reason << ".\n";
        }
        // A purchase typed whole is not lost with the file: its line is
        // shown, to be added by hand.
        if (!stored && entered) {
            std::string line = record_line(entry);
            line.erase(line.find_last_not_of("\r\n") + 1);
            errors << "The line for " << record_path << " (its values apart by tabs), to add by hand:\n"
                   << line << '\n';
        }
        errors << warning << (warning.empty() ? "" : "\n") << std::flush;
    }
    output << "\nPlease press ENTER twice to exit...\n";
    // A refusal waits like a recorded purchase, so its message stays on the
    // screen: whatever of its line the refused entry left is dropped.
    if (!stored) {
        drop_rest_of_line(input);
    }
    if (source == answer_source::keyboard && (!stored || !warning.empty())) {
        wait_for_enter_on_empty_lines(input);
    } else {
        wait_for_exit(input);
    }
    output.flush();
    return stored ? 0 : 1;
}
