/*
 * Passes on the given streams unchanged and flushes both outputs at the end.
 */
#include "console/console_text.hpp"

#include <istream>
#include <ostream>

#include <unistd.h>

// Empty, but it must be a complete type where the destructor destroys the unique_ptr.
struct console_text::console_buffers {};

console_text::console_text(std::istream& standard_input, std::ostream& standard_output,
                           std::ostream& standard_error)
    : input_(&standard_input), output_(&standard_output), errors_(&standard_error),
      input_is_keyboard_(isatty(STDIN_FILENO) == 1)
{
}

console_text::~console_text()
{
    output_->flush();
    errors_->flush();
}
