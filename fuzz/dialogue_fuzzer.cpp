// Runs the whole dialogue over arbitrary input, in memory, against a record
// file in a folder of its own: the file either gains exactly one whole line
// and the run says it was recorded, or stays byte for byte as it was and
// the run says why not. A recorded purchase may be told as a possible slip,
// in one line. Every other run takes its input as typed at a keyboard, one
// answer a line.
#include "fuzz_check.hpp"
#include "record_format/record_line.hpp"
#include "recorder/console_dialogue.hpp"
#include "recorder/record_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

const std::string line_end(record_line_end);

// A folder of this process's own, removed when the process ends.
class record_folder {
public:
    record_folder()
        : path_(std::filesystem::temp_directory_path() /
                ("fuel_recorder_fuzz_" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(path_);
    }
    record_folder(const record_folder&) = delete;
    record_folder& operator=(const record_folder&) = delete;
    ~record_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path record_path() const { return path_ / "ostrelin.txt"; }

private:
    std::filesystem::path path_;
};

std::filesystem::path record_path()
{
    static const record_folder folder;
    return folder.record_path();
}

std::string content_of(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool is_one_record_line(const std::string& line)
{
    if (line.size() < line_end.size() || line.compare(line.size() - line_end.size(), line_end.size(), line_end) != 0 ||
        std::count(line.begin(), line.end(), '\n') != 1 || std::count(line.begin(), line.end(), '\t') != 4) {
        return false;
    }
    // The three numbers read back whole and finite.
    std::size_t start = line.find('\t', line.find('\t') + 1) + 1;
    for (int field = 0; field < 3; ++field) {
        const std::size_t end = line.find_first_of("\t\r\n", start);
        const std::string number = line.substr(start, end - start);
        char* stop = nullptr;
        const double value = std::strtod(number.c_str(), &stop);
        if (number.empty() || stop != number.c_str() + number.size() || !std::isfinite(value)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Half the runs meet a last line without its line end.
    const std::string before = size % 2 == 0 ? "a\tb\t1\t2\t3\n" : "a\tb\t1\t2\t3";
    {
        std::ofstream(record_path(), std::ios::binary | std::ios::trunc) << before;
    }
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream output;
    std::ostringstream errors;
    const answer_source source = size % 4 < 2 ? answer_source::piped : answer_source::keyboard;
    const int status = run_dialogue(input, output, errors, record_path().string(), source);
    const std::string after = content_of(record_path());

    const std::string& shown = output.str();
    FUZZ_CHECK(shown.rfind("Please enter todays DATE:", 0) == 0);
    const std::string exit_prompt = "\nPlease press ENTER twice to exit...\n";
    FUZZ_CHECK(shown.size() >= exit_prompt.size() &&
               shown.compare(shown.size() - exit_prompt.size(), exit_prompt.size(), exit_prompt) == 0);
    const std::string& said = errors.str();
    if (status == 0) {
        FUZZ_CHECK(said.empty() || (said.rfind("Check the last line of ", 0) == 0 &&
                                    std::count(said.begin(), said.end(), '\n') == 1 && said.back() == '\n'));
        const std::string kept = before.back() == '\n' ? before : before + line_end;
        FUZZ_CHECK(after.compare(0, kept.size(), kept) == 0);
        FUZZ_CHECK(is_one_record_line(after.substr(kept.size())));
    } else {
        FUZZ_CHECK(status == 1);
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(said.rfind("Nothing was recorded: ", 0) == 0);
        FUZZ_CHECK(said.size() > 2 && said.compare(said.size() - 2, 2, ".\n") == 0);
        FUZZ_CHECK(std::count(said.begin(), said.end(), '\n') == 1);
    }
    return 0;
}
