#include "double_click.hpp"
#include "report_run.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// How the report was started, as the console tells it.
TEST(double_click, is_a_console_of_its_own_typed_at_with_no_argument)
{
    struct start {
        std::size_t arguments;
        std::size_t programs_on_console;
        bool input_is_console;
        bool double_click;
    };
    const std::vector<start> starts{
        {0, 1, true, true},    // from Explorer: a new console, the report alone on it
        {0, 2, true, false},   // typed at a command prompt, which shares the console
        {0, 0, false, false},  // no console at all (a service, another system)
        {0, 1, false, false},  // standard input from a file or a pipe
        {1, 1, true, false},   // a file dropped on the program, or a shortcut's arguments
    };
    for (const start& each : starts) {
        EXPECT_EQ(started_by_double_click(each.arguments, each.programs_on_console, each.input_is_console),
                  each.double_click)
            << each.arguments << " arguments, " << each.programs_on_console << " programs on the console";
    }
}

namespace {

// A browser that only notes what it was asked to open, or fails.
struct stand_in_browser {
    std::vector<std::string> opened;
    std::string failure;
    page_opener opener()
    {
        return [this](const std::string& path) {
            opened.push_back(path);
            return failure;
        };
    }
};

// Runs in a fresh folder, as the current one.
class desktop_run : public testing::Test {
protected:
    desktop_run() : before_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~desktop_run() override { std::filesystem::current_path(before_); }
    desktop_run(const desktop_run&) = delete;
    desktop_run& operator=(const desktop_run&) = delete;

    const std::string record_text = "2025-01-01\tSedan\t10\t5\t7\n2025-01-02\tSedan\t110\t6\t8.5\n";
    std::ostringstream output;
    std::ostringstream errors;
    stand_in_browser browser;

private:
    temporary_folder folder_;
    std::filesystem::path before_;
};

}  // namespace

TEST_F(desktop_run, open_shows_the_written_page_and_a_failure_changes_no_status)
{
    write_file("ostrelin.txt", record_text);
    std::istringstream input;
    EXPECT_EQ(run_report({"--html", "page.html", "--open"}, input, output, errors, browser.opener()), 0);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"page.html"});
    EXPECT_EQ(errors.str(), "");

    browser.failure = "no program is set to open web pages";
    EXPECT_EQ(run_report({"--html", "page.html", "--open"}, input, output, errors, browser.opener()), 0);
    EXPECT_EQ(errors.str(), "fuel_report: cannot open the page in a browser: no program is set to open web pages.\n");

    // A page that is not written is not opened.
    write_file("other.html", "notes\n");
    errors.str("");
    EXPECT_EQ(run_report({"--html", "other.html", "--open"}, input, output, errors, browser.opener()), 2);
    EXPECT_EQ(browser.opened.size(), 2U) << errors.str();
}

TEST_F(desktop_run, a_double_click_writes_the_page_opens_it_and_waits)
{
    write_file("ostrelin.txt", record_text);
    std::istringstream enter("\nnot read\n");
    EXPECT_EQ(run_from_double_click(enter, output, errors, browser.opener()), 0) << errors.str();
    EXPECT_EQ(browser.opened, std::vector<std::string>{double_click_page_name});
    EXPECT_TRUE(std::filesystem::is_regular_file(double_click_page_name));
    const std::string shown = output.str();
    EXPECT_EQ(shown.rfind("car type", 0), 0U) << shown;
    EXPECT_NE(shown.find("\nThe page with the tables and charts is fuel_report.html in\n" +
                         std::filesystem::current_path().u8string() + ";\nit opens in your browser.\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.substr(shown.size() - 34), "Press Enter to close this window.\n");
    // One Enter ends the wait, and nothing after it is taken.
    std::string rest;
    std::getline(enter, rest);
    EXPECT_EQ(rest, "not read");
}

TEST_F(desktop_run, a_double_click_without_a_record_file_says_what_writes_one)
{
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_double_click(enter, output, errors, browser.opener()), 1);
    EXPECT_EQ(output.str(), "There is no record file here yet: fuel_report looked for ostrelin.txt in\n" +
                                std::filesystem::current_path().u8string() +
                                ".\nfuel_recorder writes it there when it records the first purchase; start\n"
                                "fuel_recorder from this folder to record one.\n\nPress Enter to close this "
                                "window.\n");
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(double_click_page_name));
}

TEST_F(desktop_run, a_double_click_leaves_a_page_it_did_not_write)
{
    write_file("ostrelin.txt", record_text);
    write_file(double_click_page_name, "my own notes\n");
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_double_click(enter, output, errors, browser.opener()), 2);
    EXPECT_EQ(file_content(double_click_page_name), "my own notes\n");
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(output.str(), "\nPress Enter to close this window.\n");
    EXPECT_NE(errors.str().find("fuel_report.html"), std::string::npos) << errors.str();
}
