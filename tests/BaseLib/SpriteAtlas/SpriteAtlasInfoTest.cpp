/*
 * Checks the parser that turns the atlas index, a JSON text, into an ordered list of records, each
 * with an atlas key and its picture names. ParseIndex returns either the records or nothing plus a
 * message, so one test reads a good index and the other runs through inputs that must be refused,
 * comparing the message each time.
 */
#include "BaseLib/SpriteAtlas/SpriteAtlasInfo.h"

#include <gtest/gtest.h>

namespace {

using BaseLib::SpriteAtlasInfo;

TEST(SpriteAtlasInfoTest, ReadsTheRecordsInOrder) {
    std::string error;
    // The text opens with a UTF-8 byte order mark, which must be skipped. It stands in a separate
    // literal because escapes are not processed inside a raw string. "comment" is accepted both at
    // the top and in a record, unlike other unknown keys.
    auto records = SpriteAtlasInfo::ParseIndex(
        "\xEF\xBB\xBF" R"({"comment": "x", "atlases": [{"key": "A", "pngNames": ["a1", "a2"], "comment": "y"},
                                         {"key": "B", "pngNames": []}]})",
        error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].key, "A");
    EXPECT_EQ((*records)[0].pngNames, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ((*records)[1].key, "B");
    EXPECT_TRUE((*records)[1].pngNames.empty());
}

TEST(SpriteAtlasInfoTest, RefusesWhatIsNotAnIndex) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages count records from 1, so the first entry of the list is "record 1".
    for (const Case& c : {Case{"", "not JSON"},
                          Case{"[]", "not a JSON object"},
                          Case{"{}", "\"atlases\" must be a list"},
                          Case{R"({"atlases": {}})", "\"atlases\" must be a list"},
                          Case{R"({"atlases": [], "extra": 1})", "unknown key \"extra\""},
                          Case{R"({"atlases": [3]})", "record 1: not an object"},
                          Case{R"({"atlases": [{"pngNames": []}]})", "record 1: needs \"key\" and \"pngNames\""},
                          Case{R"({"atlases": [{"key": "A"}]})", "record 1: needs \"key\" and \"pngNames\""},
                          Case{R"({"atlases": [{"key": 5, "pngNames": []}]})", "record 1: \"key\" must be"},
                          Case{R"({"atlases": [{"key": "A", "pngNames": "a"}]})", "\"pngNames\" must be a list"},
                          Case{R"({"atlases": [{"key": "A", "pngNames": [""]}]})", "picture name"},
                          Case{R"({"atlases": [{"key": "A", "pngNames": [], "x": 1}]})", "record 1: unknown key \"x\""}}) {
        std::string error;
        EXPECT_FALSE(SpriteAtlasInfo::ParseIndex(c.json, error)) << c.json;
        // Looks for a part of the message, so the wording around it can change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
