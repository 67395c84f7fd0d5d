// The number text form and the decimal entry, value by value, beside the C
// library's snprintf("%g") and strtod on the same values.
#include "record_format/number_text_form.hpp"
#include "recorder/entry_reading.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Values like those typed: odometer readings, litres and prices, with a few
// that need more than six digits or exponent notation.
const std::vector<double> sample_values = {870.5, 40, 55.2, 123456.7, 1234567, 0.00001, 45.5, 1.2e6, 99.99, 0.1};

const std::vector<std::string> sample_texts = {"870.5", "40", "55.20", "123456.7", "1234567",
                                               "0.00001", "45.5", "1.2e6", "99.99", "0.1"};

void number_text_form(benchmark::State& state)
{
    std::size_t index = 0;
    for (auto _ : state) {
        std::string text = format_number(sample_values[index]);
        benchmark::DoNotOptimize(text);
        index = (index + 1) % sample_values.size();
    }
}

void snprintf_g(benchmark::State& state)
{
    std::size_t index = 0;
    char text[32];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%g", sample_values[index]);
        benchmark::DoNotOptimize(text);
        index = (index + 1) % sample_values.size();
    }
}

// The sample texts many times over on one line, read one entry at a time;
// rewinding once per pass costs next to nothing per value.
void decimal_entry(benchmark::State& state)
{
    constexpr std::size_t passes = 1000;
    std::string line;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (const std::string& text : sample_texts) {
            line += text + ' ';
        }
    }
    std::istringstream input(line);
    std::size_t left = 0;
    for (auto _ : state) {
        if (left == 0) {
            input.clear();
            input.seekg(0);
            left = passes * sample_texts.size();
        }
        double value = 0;
        read_decimal_entry(input, value);
        benchmark::DoNotOptimize(value);
        --left;
    }
}

void strtod_values(benchmark::State& state)
{
    std::size_t index = 0;
    for (auto _ : state) {
        double value = std::strtod(sample_texts[index].c_str(), nullptr);
        benchmark::DoNotOptimize(value);
        index = (index + 1) % sample_texts.size();
    }
}

}  // namespace

BENCHMARK(number_text_form);
BENCHMARK(snprintf_g);
BENCHMARK(decimal_entry);
BENCHMARK(strtod_values);

BENCHMARK_MAIN();
