#include "report_run.hpp"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

int main(int argument_count, char** arguments)
{
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> given(arguments + std::min(argument_count, 1), arguments + argument_count);
    return run_report(given, std::cout, std::cerr);
}
