#include "console_dialogue.hpp"

#include "guarded_input.hpp"
#include "entry_reading.hpp"
#include "number_text_form.hpp"
#include "purchase_entry.hpp"
#include "record_file.hpp"

#include <istream>
#include <ostream>

namespace {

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

    // A number typed with text right after it ("28.5L") leaves that text to
    // the next entry, which then is not a number: the message says where
    // the text came from rather than blame the entry it landed in.
    void note_number(std::istream& input, read_outcome outcome, const char* field, const std::string& typed)
    {
        if (outcome == read_outcome::not_a_number && text_.empty() && left_by_ != nullptr) {
            const std::string left_over = typed + rest_of_word(input);
            text_ = std::string("the ") + field + " is not a number: \"" + shown(left_over) +
                    "\" was left over from the " + left_by_ + " \"" + shown(left_typed_ + left_over) + '"';
        }
        note(outcome, field);
        const bool left_text = outcome == read_outcome::value_read && entry_left_text(input);
        left_by_ = left_text ? field : nullptr;
        left_typed_ = left_text ? typed : std::string();
    }

    const std::string& text() const { return text_; }

private:
    // Typed text in a message on the terminal, its control characters as "?".
    static std::string shown(std::string text)
    {
        for (char& character : text) {
            const auto code = static_cast<unsigned char>(character);
            character = code < 0x20 || code == 0x7f ? '?' : character;
        }
        return text;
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
    problem.note_number(input, read_decimal_entry(input, entry.total_cost, typed), "total cost", typed);

    write_confirmation(output, entry);
    // A failed entry records nothing rather than a value the user never typed.
    // The confirmation is on the screen before any word about the wait for
    // the file.
    output.flush();
    const std::string not_recorded =
        problem.text().empty() ? append_record(entry, record_path, errors) : problem.text();

    output << "\n\n Thank you\n\n";
    if (!not_recorded.empty()) {
        output.flush();  // the message belongs below the thanks
        errors << "Nothing was recorded: " << not_recorded << ".\n" << std::flush;
    }
    output << "\nPlease press ENTER twice to exit...\n";
    wait_for_exit(input);
    output.flush();
    return not_recorded.empty() ? 0 : 1;
}
