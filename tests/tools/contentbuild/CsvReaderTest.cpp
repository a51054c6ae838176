/*
 * Feeds raw CSV text to the parser and checks the cells, the line number kept with each row, and
 * the error text for malformed quoting.
 */
#include "tools/contentbuild/lib/CsvReader.h"

#include <gtest/gtest.h>

namespace {

using contentbuild::CsvReader;
using V = std::vector<std::string>;

TEST(CsvReaderTest, QuotedCellsAndLineEnds) {
    std::string error;
    auto r = CsvReader::Parse("\xEF\xBB\xBF" "ID,Name,List\r\n1,\"a,b\",\"say \"\"hi\"\"\"\n\n2,\"two\nlines\",\n3,,x", error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->size(), 4u);
    EXPECT_EQ((*r)[0].cells, (V{"ID", "Name", "List"}));
    EXPECT_EQ((*r)[1].cells, (V{"1", "a,b", "say \"hi\""}));
    EXPECT_EQ((*r)[1].line, 2);
    EXPECT_EQ((*r)[2].cells, (V{"2", "two\nlines", ""}));
    EXPECT_EQ((*r)[2].line, 4);
    EXPECT_EQ((*r)[3].cells, (V{"3", "", "x"}));
    EXPECT_EQ((*r)[3].line, 6);
}

TEST(CsvReaderTest, BrokenQuotesAreErrorsWithTheLine) {
    std::string error;
    EXPECT_FALSE(CsvReader::Parse("a,b\n1,\"open", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(CsvReader::Parse("a\n\"x\"y", error));
    EXPECT_NE(error.find("after a closing quote"), std::string::npos) << error;
}

}  // namespace
