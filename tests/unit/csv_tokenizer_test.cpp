// The one tokenizer of comma-separated text: each record once, with the
// line it starts on, whatever the blocks the text comes in, and field by
// field what the plain twin reads one character at a time.
#include "plain_twins.hpp"
#include "reading/csv_tokenizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each record as "LINE: field|field|...".
std::vector<std::string> records_of(std::string_view text, char separator, std::size_t block)
{
    csv_tokenizer tokenizer(separator);
    std::vector<std::string> read;
    const auto take = [&read](const csv_tokenizer::record& record) {
        std::string shown = std::to_string(record.line) + ":";
        for (std::size_t index = 0; index < record.fields.size(); ++index) {
            shown += (index == 0 ? " " : "|") + std::string(record.fields[index]);
        }
        read.push_back(shown);
    };
    for (std::size_t start = 0; start < text.size(); start += block) {
        tokenizer.feed(text.substr(start, block), take);
    }
    tokenizer.finish(take);
    return read;
}

std::vector<std::string> twin_records_of(std::string_view text, char separator)
{
    std::vector<std::string> read;
    for (const plain_record& record :
         plain_csv_records(text, separator, csv_tokenizer::longest_field_held, csv_tokenizer::longest_record_held,
                           csv_tokenizer::most_fields_held)) {
        std::string shown = std::to_string(record.line) + ":";
        for (std::size_t index = 0; index < record.fields.size(); ++index) {
            shown += (index == 0 ? " " : "|") + record.fields[index];
        }
        read.push_back(shown);
    }
    return read;
}

struct csv_case {
    const char* name;
    char separator;
    std::string text;
    std::vector<std::string> records;
};

class csv_records : public testing::TestWithParam<csv_case> {};

TEST_P(csv_records, are_handed_on_whole_in_any_blocks_as_the_twin_reads_them)
{
    const csv_case& row = GetParam();
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, row.text.size() + 1}) {
        EXPECT_EQ(records_of(row.text, row.separator, block), row.records) << "in blocks of " << block;
    }
    EXPECT_EQ(twin_records_of(row.text, row.separator), row.records);
}

INSTANTIATE_TEST_SUITE_P(
    table, csv_records,
    testing::Values(
        csv_case{"quotes_and_spaces",
                 ',',
                 "\"Civic\", \"Honda, Civic\",31.2,\"say \"\"hi\"\"\",,x \n\" padded \",a\"b,\"closed\"after\n",
                 {"1: Civic|Honda, Civic|31.2|say \"hi\"||x", "2: padded|a\"b|closedafter"}},
        // Text after a closing quote is kept: two cars, not one.
        csv_case{"text_after_a_closing_quote", ',', "\"Golf\" GTI,1\n\"Golf\" Diesel,2\n",
                 {"1: Golf GTI|1", "2: Golf Diesel|2"}},
        csv_case{"semicolons_and_decimal_commas", ';', "14.03.2024;48210,00;;", {"1: 14.03.2024|48210,00||"}},
        csv_case{"a_line_end_inside_quotes_is_part_of_its_field",
                 ',',
                 "a,\"first line\r\nsecond, line\",b\r\nc,d\r\n",
                 {"1: a|first line\nsecond, line|b", "3: c|d"}},
        csv_case{"a_quote_left_open_ends_with_the_text", ',', "a,\"never closed\nb", {"1: a|never closed\nb"}},
        // Once lines are known to end in line feeds, those inside quotes
        // are counted as the field runs, to a quote that starts a line.
        csv_case{"line_feeds_inside_quotes",
                 ',',
                 "x\na,\"one\ntwo\n\",b\n\"\n\n\"\nc\n",
                 {"1: x", "2: a|one\ntwo\n|b", "5: \n\n", "8: c"}},
        csv_case{"bare_carriage_returns", ',', "a,b\rc\n,d\r\r", {"1: a|b", "2: c\n|d", "3: "}},
        csv_case{"a_carriage_return_alone_in_lines_of_line_feeds", ',', "a\r\nb\rc\n", {"1: a", "2: b\rc"}},
        csv_case{"blank_lines_are_records", ',', "\n,\n", {"1: ", "2: |"}},
        csv_case{"a_carriage_return_ends_the_last_line", ',', "a\n\r", {"1: a", "2: "}},
        csv_case{"tabs", '\t', "a\t\"b\tc\"\t\n", {"1: a|b\tc|"}}),
    [](const testing::TestParamInfo<csv_case>& each) { return std::string(each.param.name); });

// A quoted field of many lines is one record, however long, and the
// records after it are read; of the field, what is held is held.
TEST(csv_records, a_field_of_many_lines_is_one_record_and_those_after_it_are_read)
{
    std::string note;
    for (int line = 0; line < 40000; ++line) {
        note += "a line of the note, with a comma\n";
    }
    const std::string text = "2024-01-03,12500,\"" + note + "\",42.1\n2024-01-17,13080,,40.55\n";
    const std::vector<std::string> read = records_of(text, ',', std::size_t{64} << 10);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].substr(0, 22), "1: 2024-01-03|12500|a ");
    EXPECT_EQ(read[0].substr(read[0].size() - 5), "|42.1");
    EXPECT_EQ(read[0].size(), std::string("1: 2024-01-03|12500||42.1").size() + csv_tokenizer::longest_field_held);
    EXPECT_EQ(read[1], "40002: 2024-01-17|13080||40.55");
    EXPECT_EQ(twin_records_of(text, ','), records_of(text, ',', 4096));
}

// Outside quotes, line by line: quotes placed for one separator do not
// make another count the lines after them.
TEST(csv_records, count_the_separators_of_the_first_line_that_has_any)
{
    const separator_counts counts = count_separators("Fuel log\n\"Date; when\",Odometer,Litres\tx\n");
    EXPECT_EQ(counts.commas, 2U);
    EXPECT_EQ(counts.semicolons, 0U);
    EXPECT_EQ(counts.tabs, 1U);
    const separator_counts quoted = count_separators("\"Datum\";\"Notiz, kurz\";\"Liter\"\n\"1\";\"a,\nb\";\"2\"\n");
    EXPECT_EQ(quoted.semicolons, 2U);
    EXPECT_LT(quoted.commas, quoted.semicolons);
}

}  // namespace
