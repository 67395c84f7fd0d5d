#include "console_dialogue.hpp"

#include "entry_reading.hpp"
#include "guarded_input.hpp"
#include "message_text.hpp"
#include "number_text_form.hpp"
#include "purchase_entry.hpp"
#include "record_file.hpp"
#include "slip_warning.hpp"

#include <istream>
#include <ostream>

namespace {

// Where a number stopped at a comma: a word that numbers take a decimal
// point, with the number as it would have been read ("45.5" for "45,5").
std::string decimal_point_hint(const std::string& typed, const std::string& left_over)
{
    if (left_over.empty() || left_over.front() != ',') {
        return {};
    }
    const std::size_t digits = left_over.find_first_not_of("0123456789", 1);
    const std::string fraction = left_over.substr(1, digits == std::string::npos ? digits : digits - 1);
    if (fraction.empty() || typed.find_first_of(".eE") != std::string::npos) {
        return "; a number takes a decimal point, not a comma";
    }
    return "; a number takes a decimal point, as in " + shown_in_message(typed + '.' + fraction);
}

// The first read that failed, in words the user knows the field by; later
// reads are skipped and add nothing.
class first_problem {
public:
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
                text_ = std::string("the ") + field + " is not a number: \"" + shown_in_message(word) +
                        "\" was left over from the " + left_by_ + " \"" + shown_in_message(left_typed_ + word) + '"' +
                        decimal_point_hint(left_typed_, word);
            } else if (marker != std::string::npos && read_complete_number(typed.substr(0, marker), meant)) {
                text_ = left_over_after(field, typed.substr(0, marker), word.substr(marker));
            } else {
                text_ = std::string("the ") + field + " \"" + shown_in_message(word) + "\" is not a number";
            }
        }
        note(outcome, field);
        const bool left_text = outcome == read_outcome::value_read && entry_left_text(input);
        left_by_ = left_text ? field : nullptr;
        left_typed_ = left_text ? typed : std::string();
    }

    // The last entry leaves its text to no other: text right after it
    // ("55,20", "55.20EUR") makes it no number.
    void note_last_number(std::istream& input, read_outcome outcome, const char* field, const std::string& typed)
    {
        note_number(input, outcome, field, typed);
        if (text_.empty() && left_by_ != nullptr) {
            text_ = left_over_after(field, typed, rest_of_word(input));
        }
    }

    const std::string& text() const { return text_; }

private:
    // A number with text right after it that no later entry takes.
    static std::string left_over_after(const char* field, const std::string& number, const std::string& left_over)
    {
        return std::string("the ") + field + " \"" + shown_in_message(number + left_over) + "\" is not a number: \"" +
               shown_in_message(left_over) + "\" was left over after \"" + shown_in_message(number) + '"' +
               decimal_point_hint(number, left_over);
    }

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

}  // namespace

int run_dialogue(std::istream& input, std::ostream& output, std::ostream& errors, const std::string& record_path)
{
    purchase_entry entry;
    first_problem problem;

    output << "Please enter todays DATE:  using the separators __/__/____\n\n";
    problem.note(read_entry_word(input, entry.date), "date");
    output << "\nPlease enter the CAR TYPE\n\n";
    problem.note(read_entry_word(input, entry.car_type), "car type");
    std::string typed;
    output << "\nPlease enter the cars ODOMETER reading \n\n";
    problem.note_number(input, read_decimal_entry(input, entry.odometer, typed), "odometer reading", typed);
    output << "\nPlease enter the FUEL QTY PURCHASED in litres\n\n";
    problem.note_number(input, read_decimal_entry(input, entry.fuel_quantity, typed), "fuel quantity", typed);
    output << "\nPlease enter the TOTAL COST of fuel\n\n";
    problem.note_last_number(input, read_decimal_entry(input, entry.total_cost, typed), "total cost", typed);

    write_confirmation(output, entry);
    // A failed entry records nothing rather than a value the user never typed.
    // The confirmation is on the screen before any word about the wait for
    // the file.
    output.flush();
    const std::string not_recorded =
        problem.text().empty() ? append_record(entry, record_path, errors) : problem.text();

    // What looks like a slip is told while the person still has the receipt.
    const std::string warning = not_recorded.empty() ? slip_warning(entry, record_path) : std::string();

    output << "\n\n Thank you\n\n";
    if (!not_recorded.empty() || !warning.empty()) {
        output.flush();  // the message belongs below the thanks
        if (!not_recorded.empty()) {
            errors << "Nothing was recorded: " << not_recorded << ".\n";
        }
        errors << warning << (warning.empty() ? "" : "\n") << std::flush;
    }
    output << "\nPlease press ENTER twice to exit...\n";
    // A refusal waits like a recorded purchase, so its message stays on the
    // screen: whatever of its line the refused entry left is dropped.
    if (!not_recorded.empty()) {
        drop_rest_of_line(input);
    }
    wait_for_exit(input);
    output.flush();
    return not_recorded.empty() ? 0 : 1;
}
