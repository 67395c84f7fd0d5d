/*
 * Checks that a purchase appended to the record file arrives as one whole line, and that a refused
 * or failed append leaves what stood there unchanged. A fixture gives each test a fresh folder and
 * a file name in it; the tests put some content there, call append_record and compare both the
 * reason it returns, empty on success, and the bytes of the file afterwards. Expected contents are
 * built from one shared purchase and its line, recoded to UTF-16 where the file is. The tests that
 * need a full disk, a file size limit or POSIX permissions are left out on Windows.
 */
#include "record_format/record_line.hpp"
#include "recorder/record_file.hpp"
#include "test_environment.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Held as a std::string so that it can be joined with + to literals on either side.
const std::string line_end(record_line_end);

// The cost 55.20 comes out as 55.2, since the number text form drops the trailing zero; the
// expected line below relies on that.
purchase_entry sedan_purchase()
{
    purchase_entry entry;
    entry.date = "13/09/15";
    entry.car_type = "Sedan";
    entry.odometer = 870.5;
    entry.fuel_quantity = 40;
    entry.total_cost = 55.20;
    return entry;
}

// Built from line_end, so it has to stay below it: globals of one file are initialised in the
// order they are written.
const std::string sedan_line = "13/09/15\tSedan\t870.5\t40\t55.2" + line_end;

// Text of ASCII characters as UTF-16 writes it, a zero byte beside each.
std::string in_utf16(const std::string& text, bool big_endian)
{
    std::string bytes;
    for (const char character : text) {
        // The zero byte is made with a count because "\0" as a plain literal would be an empty
        // string. The letter a becomes 61 00 in little endian and 00 61 in big endian.
        bytes += big_endian ? std::string(1, '\0') + character : std::string(1, character) + '\0';
    }
    return bytes;
}

const std::string little_endian_mark = "\xFF\xFE";
const std::string big_endian_mark = "\xFE\xFF";
const std::string utf8_mark = "\xEF\xBB\xBF";

// GoogleTest builds a new fixture for each test, so no test sees a file left by another.
class record_file : public testing::Test {
protected:
    temporary_folder folder;
    // Takes its value from folder, so folder must stay declared before it.
    std::filesystem::path record = folder.path() / "ostrelin.txt";
    std::ostringstream notices;
};

TEST_F(record_file, joins_the_fields_with_tabs_in_the_number_text_form)
{
    purchase_entry entry = sedan_purchase();
    EXPECT_EQ(record_line(entry), sedan_line);
    // 1234567 keeps all seven digits, where six significant ones would give 1.23457e+06. The
    // exponent is written with three digits, and minus zero loses its sign.
    entry.odometer = 1234567;
    entry.fuel_quantity = 1.2e6;
    entry.total_cost = -0.0;
    EXPECT_EQ(record_line(entry), "13/09/15\tSedan\t1234567\t1.2e+006\t0" + line_end);
    // Empty words still get their tabs, so the line keeps five fields.
    EXPECT_EQ(record_line(purchase_entry{}), "\t\t0\t0\t0" + line_end);
}

// The name becomes part of the test's name, so it must be unique and hold letters, digits and
// underscores; before and after are the whole file, byte for byte.
struct existing_content_case {
    const char* name;
    std::string before;
    std::string after;
};

class record_file_append : public record_file, public testing::WithParamInterface<existing_content_case> {};

TEST_P(record_file_append, keeps_what_was_there_and_adds_one_whole_line)
{
    // An absent file and an empty one have the same text before, so the name tells them apart. It
    // is compared as a std::string because two char pointers would compare by address.
    if (GetParam().name != std::string("no_file")) {
        write_file(record, GetParam().before);
    }
    EXPECT_EQ(append_record(sedan_purchase(), record.string(), notices).reason, "");
    EXPECT_EQ(file_content(record), GetParam().after);
}

// A line end goes in first only where the last line lacks one: "a\tb\t1" is closed before the new
// line, while a file of just a line end or just a mark gets nothing extra.
INSTANTIATE_TEST_SUITE_P(
    contents, record_file_append,
    testing::Values(existing_content_case{"no_file", "", sedan_line},
                    existing_content_case{"empty_file", "", sedan_line},
                    existing_content_case{"whole_lines", "a\tb\t1\t2\t3" + line_end, "a\tb\t1\t2\t3" + line_end + sedan_line},
                    existing_content_case{"last_line_unfinished", "a\tb\t1", "a\tb\t1" + line_end + sedan_line},
                    existing_content_case{"only_a_line_end", line_end, line_end + sedan_line},
                    existing_content_case{"only_a_utf8_mark", utf8_mark, utf8_mark + sedan_line},
                    existing_content_case{"utf8_with_its_mark", utf8_mark + "a" + line_end,
                                          utf8_mark + "a" + line_end + sedan_line},
                    // Notepad's "Unicode" and "Unicode big endian": the line
                    // goes in in the file's own encoding.
                    existing_content_case{"utf16_little_endian", little_endian_mark + in_utf16("a\tb" + line_end, false),
                                          little_endian_mark + in_utf16("a\tb" + line_end + sedan_line, false)},
                    existing_content_case{"utf16_little_endian_last_line_unfinished",
                                          little_endian_mark + in_utf16("a\tb", false),
                                          little_endian_mark + in_utf16("a\tb" + line_end + sedan_line, false)},
                    existing_content_case{"utf16_big_endian", big_endian_mark + in_utf16("a\tb" + line_end, true),
                                          big_endian_mark + in_utf16("a\tb" + line_end + sedan_line, true)},
                    existing_content_case{"only_a_utf16_mark", big_endian_mark,
                                          big_endian_mark + in_utf16(sedan_line, true)}),
    [](const testing::TestParamInfo<existing_content_case>& row) { return std::string(row.param.name); });

TEST_F(record_file, appends_in_run_order)
{
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(append_record(sedan_purchase(), record.string(), notices).reason, "");
    }
    EXPECT_EQ(file_content(record), sedan_line + sedan_line + sedan_line);
}

TEST_F(record_file, a_name_taken_by_a_folder_is_reported_and_left_alone)
{
    std::filesystem::create_directory(record);
    const std::string problem = append_record(sedan_purchase(), record.string(), notices).reason;
    // rfind with position 0 matches at the start alone, so this tests the beginning of the message
    // and leaves the system's own words after it open.
    EXPECT_EQ(problem.rfind("cannot write " + record.string() + ": ", 0), 0U) << problem;
    EXPECT_TRUE(std::filesystem::is_empty(record));
}

// Where the system says only "permission denied", the message says why
// and what to do: a record file marked read-only (which an administrator
// may still write, so only the words are tested here), or a new file in a
// folder the user may not write.
TEST_F(record_file, permission_denied_says_why_and_what_to_do)
{
    const std::string denied = std::strerror(EACCES);
    // The advice depends on the state of the file at the time of the call, so the order of the
    // steps matters: first no file, then a writable one, then one marked read-only.
    EXPECT_EQ(cannot_write(record.string(), EACCES),
              "cannot write " + record.string() + ": " + denied +
                  "; this folder may not be written: move the programs to a folder of your own, such as Documents, "
                  "and record the purchase there");
    write_file(record, sedan_line);
    EXPECT_EQ(cannot_write(record.string(), EACCES), "cannot write " + record.string() + ": " + denied);
    // Advice belongs to a denied permission; another error gets the system's words alone, even for
    // the same file.
    EXPECT_EQ(cannot_write(record.string(), ENOSPC), "cannot write " + record.string() + ": " + std::strerror(ENOSPC));
    std::filesystem::permissions(record, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(cannot_write(record.string(), EACCES),
              "cannot write " + record.string() + ": " + denied +
                  "; it is marked read-only: clear Read-only in its Properties and record the purchase again");
    // Write permission is given back so that the folder can be cleared away; Windows refuses to
    // delete a read-only file.
    std::filesystem::permissions(record, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// A file whose encoding this program cannot add to in kind is left as it
// is, rather than made two encodings at once.
TEST_F(record_file, a_file_in_an_encoding_it_cannot_add_to_is_left_alone)
{
    // The first content is UTF-16 without a mark. The second is UTF-32 in little endian, whose
    // mark begins with the same FF FE as that of UTF-16, so two bytes are not enough to tell them
    // apart. Its length is given because the zero bytes would otherwise end the literal.
    for (const std::string& before :
         {in_utf16("a\tb\t1\t2\t3" + line_end, false), std::string("\xFF\xFE\0\0a\0\0\0", 8)}) {
        write_file(record, before);
        const std::string problem = append_record(sedan_purchase(), record.string(), notices).reason;
        EXPECT_NE(problem.find("save it as UTF-8"), std::string::npos) << problem;
        EXPECT_EQ(file_content(record), before);
    }
}

#ifndef _WIN32
TEST_F(record_file, a_full_disk_is_reported)
{
    // Linux's /dev/full refuses each write with ENOSPC, so the link stands for a file on a full
    // disk.
    std::filesystem::create_symlink("/dev/full", record);
    EXPECT_EQ(append_record(sedan_purchase(), record.string(), notices).reason,
              "cannot write " + record.string() + ": No space left on device");
}

// A file size limit lets the first part of the line reach the file and then
// refuses the rest: a write that fails part-way.
TEST_F(record_file, a_write_that_fails_part_way_leaves_the_file_as_it_was)
{
    const std::string before = "a\tb\t1\t2\t3\n";
    write_file(record, before);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // By default SIGXFSZ ends the process; once it is ignored, the write fails with EFBIG instead
    // and the error can be reported.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // The file holds 10 bytes and may grow to 20, so "13/09/15\tS" fits and the rest of the line
    // does not. Lowering the soft limit alone lets the process raise it again.
    limited.rlim_cur = before.size() + 10;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string problem = append_record(sedan_purchase(), record.string(), notices).reason;
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // could run into it.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(problem, "cannot write " + record.string() + ": File too large");
    EXPECT_EQ(file_content(record), before);
}

TEST_F(record_file, a_file_that_may_be_written_but_not_read_still_takes_the_line)
{
    // Permissions do not bind root, so the unreadable file could not be set up.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    write_file(record, "a");
    std::filesystem::permissions(record, std::filesystem::perms::owner_write);
    EXPECT_EQ(append_record(sedan_purchase(), record.string(), notices).reason, "");
    std::filesystem::permissions(record, std::filesystem::perms::owner_all);
    // The last byte cannot be looked at here, so no line end is put before the new line, unlike in
    // the last_line_unfinished case. Read permission had to come back first for this check.
    EXPECT_EQ(file_content(record), "a" + sedan_line);
}
#endif

}  // namespace
