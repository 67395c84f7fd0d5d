#include "writing/generator_mark.hpp"

const std::string_view report_generator = "fuel_report " FUEL_RECORDER_VERSION;

namespace {

// The marks without the version, so a later version knows them too.
constexpr std::string_view page_mark = "<meta name=\"generator\" content=\"fuel_report ";
constexpr std::string_view chart_mark = "<!-- Generator: fuel_report ";
// Charts were first written without the comment; their first two lines
// were these, word for word.
constexpr std::string_view unmarked_chart_head =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" "
    "height=\"540\" viewBox=\"0 0 960 540\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\" "
    "fill=\"#222\" role=\"img\">\n";

}  // namespace

std::string page_generator_line()
{
    return "<meta name=\"generator\" content=\"" + std::string(report_generator) + "\">";
}

std::string chart_generator_comment()
{
    return "<!-- Generator: " + std::string(report_generator) + " -->";
}

bool carries_generator_mark(std::string_view head)
{
    return head.find(page_mark) != std::string_view::npos || head.find(chart_mark) != std::string_view::npos ||
           head.substr(0, unmarked_chart_head.size()) == unmarked_chart_head;
}
