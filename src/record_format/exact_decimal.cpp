/*
 * Writes units past 2^53 as text, such as 9007199254740993e-2, for number_from_text to round.
 */
#include "record_format/exact_decimal.hpp"

#include "record_format/number_text_form.hpp"

#include <string>

double exact_decimal_detail::nearest_double_of_many_digits(const exact_decimal& number)
{
    return number_from_text(std::to_string(number.units) + "e-" + std::to_string(number.scale));
}
