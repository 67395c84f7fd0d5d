/*
 * Checks how the report behaves when it is started from the desktop, and its --open option at a
 * prompt. The first test feeds started_from_desktop the arguments and the state of the console and
 * compares the kind of start it names. The others run the whole report inside a temporary current
 * folder, with string streams for the console and a browser that notes the paths it is given. They
 * then compare the exit status, the text shown, the page on disk and the paths opened, since a
 * start from the desktop has to write the page, open it and wait for Enter.
 */
#include "console/file_path.hpp"
#include "double_click.hpp"
#include "report_run.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// How the report was started, as the console and the arguments tell it.
TEST(desktop_start, a_console_of_its_own_typed_at_with_no_argument_or_a_dropped_file)
{
    // One way of starting the program: what it can see of its surroundings, and the start that has
    // to be concluded from it.
    struct start {
        std::vector<std::string> arguments;
        std::size_t programs_on_console;
        bool input_is_console;
        desktop_start how;
    };
    const std::vector<start> starts{
        {{}, 1, true, desktop_start::double_click},   // from Explorer: a new console, the report alone on it
        {{}, 2, true, desktop_start::none},           // typed at a command prompt, which shares the console
        {{}, 0, false, desktop_start::none},          // no console at all (a service, another system)
        {{}, 1, false, desktop_start::none},          // standard input from a file or a pipe
        {{"C:\\Users\\Ann\\log.txt"}, 1, true, desktop_start::dropped_files},  // a file dropped on the program
        {{"C:\\Users\\Ann\\log.txt"}, 2, true, desktop_start::none},          // a file named at a prompt
        {{"--each"}, 1, true, desktop_start::none},   // a shortcut's arguments
        {{"/?"}, 1, true, desktop_start::none},
        {{"C:\\a.txt", "C:\\b.txt"}, 1, true, desktop_start::dropped_files},  // several dropped at once
        {{"C:\\a.txt", "--each"}, 1, true, desktop_start::none},
    };
    // A start counts as one from the desktop only with exactly one program on the console and
    // input typed there. One argument that is no file, such as --each beside a dropped path, is
    // enough to make it none.
    for (const start& each : starts) {
        EXPECT_EQ(started_from_desktop(each.arguments, each.programs_on_console, each.input_is_console), each.how)
            << each.arguments.size() << " arguments, " << each.programs_on_console << " programs on the console";
    }
}

namespace {

// A browser that only notes what it was asked to open, or fails.
struct stand_in_browser {
    // Paths are noted even when opening fails, so the size of this list counts attempts.
    std::vector<std::string> opened;
    std::string failure;
    page_opener opener()
    {
        // The lambda holds a pointer to this object, so the browser must outlive the opener. It
        // reads failure when called, and an empty text means that the page was opened.
        return [this](const std::string& path) {
            opened.push_back(path);
            return failure;
        };
    }
};

// Runs in a fresh folder, as the current one.
class desktop_run : public testing::Test {
protected:
    // The old folder is stored by the initialiser before the body changes to the new one; taken
    // later, it would be the temporary folder itself.
    desktop_run() : before_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    // Goes back before the members are destroyed, so the temporary folder is no longer the current
    // one when it is removed; Windows would refuse to remove it otherwise.
    ~desktop_run() override { std::filesystem::current_path(before_); }
    desktop_run(const desktop_run&) = delete;
    desktop_run& operator=(const desktop_run&) = delete;

    // Two purchases of one car, at 10 and 110 on the odometer, so there is a distance of 100 to
    // report.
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

    // The second run replaces the page that the first one wrote. The failed opening is told on the
    // error stream, but the status stays 0 because the report itself succeeded.
    browser.failure = "no program is set to open web pages";
    EXPECT_EQ(run_report({"--html", "page.html", "--open"}, input, output, errors, browser.opener()), 0);
    EXPECT_EQ(errors.str(), "fuel_report: cannot open the page in a browser: no program is set to open web pages.\n");

    // A page that is not written is not opened.
    write_file("other.html", "notes\n");
    // Emptied so that the message shown on failure holds this run's errors alone.
    errors.str("");
    EXPECT_EQ(run_report({"--html", "other.html", "--open"}, input, output, errors, browser.opener()), 2);
    // Still the two paths from the runs above: the notes in other.html are not overwritten, the
    // status is 2 and the browser is not called.
    EXPECT_EQ(browser.opened.size(), 2U) << errors.str();
}

TEST_F(desktop_run, a_double_click_writes_the_page_opens_it_and_waits)
{
    write_file("ostrelin.txt", record_text);
    // The first line is the Enter that is waited for; the second is there to show that the wait
    // reads no further.
    std::istringstream enter("\nnot read\n");
    EXPECT_EQ(run_from_desktop({"ostrelin.txt"}, enter, output, errors, browser.opener()), 0) << errors.str();
    EXPECT_EQ(browser.opened, std::vector<std::string>{double_click_page_name});
    EXPECT_TRUE(std::filesystem::is_regular_file(double_click_page_name));
    const std::string shown = output.str();
    EXPECT_EQ(shown.rfind("car type", 0), 0U) << shown;
    EXPECT_NE(shown.find("\nThe page with the tables and charts is fuel_report.html in\n" +
                         std::filesystem::current_path().u8string() + ";\nit opens in your browser.\n"),
              std::string::npos)
        << shown;
    // 34 is the length of the prompt with its line feed, so nothing may be shown after it.
    EXPECT_EQ(shown.substr(shown.size() - 34), "Press Enter to close this window.\n");
    // One Enter ends the wait, and nothing after it is taken.
    std::string rest;
    std::getline(enter, rest);
    EXPECT_EQ(rest, "not read");
}

TEST_F(desktop_run, a_double_click_without_a_record_file_says_what_writes_one)
{
    // The wait for Enter applies here too, as the message would vanish with the window.
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_desktop({"ostrelin.txt"}, enter, output, errors, browser.opener()), 1);
    EXPECT_EQ(output.str(), "There is no record file here yet: fuel_report looked for ostrelin.txt in\n" +
                                std::filesystem::current_path().u8string() +
                                ".\nfuel_recorder writes it there when it records the first purchase; start\n"
                                "fuel_recorder from this folder to record one.\n\nPress Enter to close this "
                                "window.\n");
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(double_click_page_name));
}

TEST_F(desktop_run, a_double_click_leaves_a_page_it_did_not_write_and_writes_beside_it)
{
    write_file("ostrelin.txt", record_text);
    write_file(double_click_page_name, "my own notes\n");
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_desktop({"ostrelin.txt"}, enter, output, errors, browser.opener()), 0) << errors.str();
    EXPECT_EQ(file_content(double_click_page_name), "my own notes\n");
    // The name is taken by a file that is no page of the report, so the next free one with a
    // number is used, and that is also the page opened.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"fuel_report (2).html"});
    EXPECT_NE(output.str().find("\nThe page with the tables and charts is fuel_report (2).html in\n" +
                                std::filesystem::current_path().u8string() +
                                ";\nit opens in your browser.\n(fuel_report.html there is a file fuel_report did "
                                "not write, so it was left as it is.)\n"),
              std::string::npos)
        << output.str();
    // The next double-click replaces its own page under that name.
    std::istringstream again("\n");
    // Now "fuel_report (2).html" exists as well, but as the report's own page, so it is replaced
    // and no third name is begun.
    EXPECT_EQ(run_from_desktop({"ostrelin.txt"}, again, output, errors, browser.opener()), 0) << errors.str();
    EXPECT_EQ(browser.opened.back(), "fuel_report (2).html");
    EXPECT_FALSE(std::filesystem::exists("fuel_report (3).html"));
}

TEST_F(desktop_run, a_dropped_file_is_reported_with_the_page_beside_it)
{
    std::filesystem::create_directory("logs");
    // The Cyrillic name goes through file_path because Windows would read a plain char string in
    // its own code page and create a file of another name.
    write_file(file_path("logs/Лада.txt"), record_text);
    const std::string dropped = (std::filesystem::current_path() / "logs" / file_path("Лада.txt")).u8string();
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_desktop({dropped}, enter, output, errors, browser.opener()), 0) << errors.str();
    const std::string page = (std::filesystem::current_path() / "logs" / "fuel_report.html").u8string();
    // A full path was dropped, so a full path is opened. In the double-click tests the record file
    // was a bare name, and so was the page.
    EXPECT_EQ(browser.opened, std::vector<std::string>{page});
    EXPECT_TRUE(std::filesystem::is_regular_file("logs/fuel_report.html"));
    EXPECT_NE(output.str().find("is fuel_report.html in\n" + (std::filesystem::current_path() / "logs").u8string()),
              std::string::npos)
        << output.str();
}

// Several files dropped at once are one log, the page beside the first; a
// log with no purchase leaves the page as it was and says so.
TEST_F(desktop_run, several_dropped_files_are_one_log_and_no_purchase_writes_no_page)
{
    write_file("a.txt", "2025-01-01\tSedan\t10\t5\t7\n");
    write_file("b.txt", "2025-01-02\tSedan\t110\t6\t8.5\n");
    std::istringstream enter("\n");
    EXPECT_EQ(run_from_desktop({"a.txt", "b.txt"}, enter, output, errors, browser.opener()), 0) << errors.str();
    // 2 purchases and a distance of 100 can come only from both files together: each alone holds
    // one purchase and one odometer reading.
    EXPECT_NE(output.str().find("Sedan             2     100"), std::string::npos) << output.str();
    EXPECT_EQ(browser.opened, std::vector<std::string>{double_click_page_name});

    // Kept to compare with after the next run, which finds no purchase and must not touch the
    // page.
    const std::string page = file_content(double_click_page_name);
    write_file("empty.txt", "");
    // Cleared so that the search below looks at the second run's text alone.
    output.str("");
    std::istringstream again("\n");
    EXPECT_EQ(run_from_desktop({"empty.txt"}, again, output, errors, browser.opener()), 0) << errors.str();
    EXPECT_EQ(file_content(double_click_page_name), page);
    EXPECT_NE(output.str().find("\nNo purchase to show, so no page was written.\n"), std::string::npos)
        << output.str();
    // The one path is from the first run: with no page written, none is opened, though the status
    // is still 0.
    EXPECT_EQ(browser.opened.size(), 1U);
}
