// Cells the content build would refuse, as the client reads them anyway (a damaged or foreign
// file): the game's records follow the cell notation, refuse what cannot be read, and a table that
// fails names its row and column.
#include <map>

#include <gtest/gtest.h>

#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/GameTables.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/GlobalConfig.h"
#include "Hotfix/Config/ConfigRows.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/lib/ByteWriter.h"

namespace {

using configrows::Rows;
using nlohmann::json;


TEST(ConfigCellTest, MalformedCellsReadTheWayTheNotationSaysOrFailTheTable) {
    struct Case {
        const char* column;
        const char* cell;
        const char* json;  // the member as read; nullptr: the table fails
    };
    const Case cases[] = {
        {"ReplaceList", "+5|250%|7", "[5,2,7]"},          // "+" dropped, "%" divides (integer division)
        {"ReplaceList", "50%", "[0]"},                    // below 100 % an int is 0
        {"ReplaceList", "1||2", nullptr},                 // an empty piece is no number
        {"ReplaceList", "1|x", nullptr},                  // text in an int list
        {"ReplaceList", "1.5", nullptr},                  // a fraction in an int list is not truncated
        {"Reward", "1001,5|", R"([{"Id":1001,"Num":5},{"Id":0,"Num":0}])"},  // an empty object reads as defaults
        {"BoxReward", "1001,,5", R"({"Type":1001,"Id":0,"Num":5})"},         // an empty piece is left out (and logged)
        {"BoxReward", "1001", R"({"Type":1001,"Id":0,"Num":0})"},            // fewer pieces than fields
        {"BoxReward", "1,2,3,4", nullptr},                                    // more pieces than fields
        {"BoxReward", "1,2.5,3", nullptr},                                    // a fraction in an int member
        {"ReplaceList", "2147483647|3000000000", nullptr},  // beyond the 32-bit range: no wrap-around
        {"BoxReward", "1,-2147483649,3", nullptr},
        {"FixRogue", "1,2,3|4,5", R"([{"Id1":1,"Id2":2,"Id3":3},{"Id1":4,"Id2":5,"Id3":0}])"},
    };
    for (const auto& c : cases) {
        contenttest::LogCapture log;
        bool ok = Hotfix::ChapterConfig().Deserialize(Rows<Hotfix::ChapterDef>({{{"ID", "1"}, {c.column, c.cell}}}));
        std::string what = std::string(c.column) + " [" + c.cell + "]";
        if (!c.json) {
            EXPECT_FALSE(ok) << what;
            EXPECT_TRUE(log.Contains(std::string("Config Chapter: row 1 of 1 (ID 1) has a cell that cannot be read, column ") +
                                     c.column))
                << what << "\n" << log.All();
            continue;
        }
        ASSERT_TRUE(ok) << what << "\n" << log.All();
        json got = gametables::Members(*Hotfix::ChapterConfig::Get(1))[c.column];
        EXPECT_EQ(got, json::parse(c.json)) << what;
    }
}

// A float member holds what a float can: beyond that the table fails instead of the conversion
// being undefined.
TEST(ConfigCellTest, FloatsBeyondTheRangeOfAFloatFailTheTable) {
    for (const char* attr : {"Attack,1e39", "Attack,1,-3.5e38"}) {
        contenttest::LogCapture log;
        EXPECT_FALSE(Hotfix::CardConfig().Deserialize(Rows<Hotfix::CardDef>({{{"ID", "1"}, {"Attr", attr}}}))) << attr;
        EXPECT_TRUE(log.Contains("beyond the range of a float")) << attr << "\n" << log.All();
    }
    contenttest::LogCapture log;
    ASSERT_TRUE(Hotfix::CardConfig().Deserialize(Rows<Hotfix::CardDef>({{{"ID", "1"}, {"Attr", "Attack,3.4e38"}}})));
    EXPECT_FLOAT_EQ((*Hotfix::CardConfig::Get(1)->Attr)[0].First, 3.4e38f);
}

TEST(ConfigCellTest, TextListsKeepQuotesAndEmptyPieces) {
    contenttest::LogCapture log;
    ASSERT_TRUE(Hotfix::CardConfig().Deserialize(Rows<Hotfix::CardDef>({
        {{"ID", "1"}, {"Corner", "say \"hi\"|C:\\x"}, {"Attr", "Attack,10%|CriticalRate,+5"}},
        {{"ID", "2"}, {"Corner", "a||b"}},
    })));
    EXPECT_EQ(*Hotfix::CardConfig::Get(1)->Corner, (std::vector<std::string>{"say \"hi\"", "C:\\x"}));
    EXPECT_EQ(*Hotfix::CardConfig::Get(2)->Corner, (std::vector<std::string>{"a", "", "b"}));
    const auto& attr = *Hotfix::CardConfig::Get(1)->Attr;
    ASSERT_EQ(attr.size(), 2u);
    EXPECT_FLOAT_EQ(attr[0].First, 0.1f);
    EXPECT_FLOAT_EQ(attr[1].First, 5.f);
    EXPECT_FALSE(Hotfix::CardConfig::Get(2)->Attr);  // an empty cell stays unset
}

TEST(ConfigCellTest, AFailedTableNamesItsRowAndColumnAndKeepsTheRowsBefore) {
    auto bytes = Rows<Hotfix::ChapterDef>({{{"ID", "1"}}, {{"ID", "2"}, {"Title", "Second"}}});
    bytes.resize(bytes.size() - 10);  // the second row's last cells are cut off
    contenttest::LogCapture log;
    Hotfix::ChapterConfig table;
    EXPECT_FALSE(table.Deserialize(bytes));
    EXPECT_TRUE(log.Contains("Config Chapter: row 2 of 2 runs past the end of the data")) << log.All();
    EXPECT_NE(table.LastError().find(", column "), std::string::npos) << table.LastError();
    EXPECT_NE(Hotfix::ChapterConfig::Get(1), nullptr);
    EXPECT_EQ(Hotfix::ChapterConfig::Get(2), nullptr);
}

TEST(ConfigCellTest, GlobalNeedsRowOneAndTheListsItsReadersIndex) {
    const std::map<std::string, std::string> good = {
        {"ID", "1"}, {"HeroQualityWeight", "60|30|10"}, {"CollectQualityWeight", "50|30|15|5"}, {"ItemUnlockChapter", "2|3|4"},
        {"TowerQualityAdd", "0|0.2"}, {"HeroAdFragTimes", "3|2|1"}, {"CardAdFragTimes", "3|3|2|1"}};
    ASSERT_TRUE(Hotfix::GlobalConfig().Deserialize(Rows<Hotfix::GlobalDef>({good})));
    ASSERT_NE(Hotfix::Global::Def(), nullptr);

    struct Case {
        const char* column;
        const char* cell;
        const char* message;
    };
    const Case cases[] = {
        {"ID", "2", "Config Global: row 1 is missing"},
        {"ItemUnlockChapter", "2|3", "row 1 (ID 1), column ItemUnlockChapter: 2 entries, the game reads at least 3"},
        {"TowerQualityAdd", "", "column TowerQualityAdd: 0 entries"},
        {"HeroQualityWeight", "", "column HeroQualityWeight: 0 entries"},
    };
    for (const auto& c : cases) {
        auto cells = good;
        cells[c.column] = c.cell;
        contenttest::LogCapture log;
        Hotfix::GlobalConfig table;
        EXPECT_FALSE(table.Deserialize(Rows<Hotfix::GlobalDef>({cells}))) << c.column;
        EXPECT_TRUE(log.Contains(c.message)) << c.column << "\n" << log.All();
        EXPECT_NE(table.LastError().find(c.message), std::string::npos) << table.LastError();
    }
    // Without row 1, Global::Def answers null, logs once and looks again on the next use.
    auto missing = good;
    missing["ID"] = "2";
    EXPECT_FALSE(Hotfix::GlobalConfig().Deserialize(Rows<Hotfix::GlobalDef>({missing})));
    contenttest::LogCapture log;
    EXPECT_EQ(Hotfix::Global::Def(), nullptr);
    EXPECT_EQ(Hotfix::Global::Def(), nullptr);
    std::string all = log.All();
    const std::string line = "Global.Def => the table Global has no row 1";
    ASSERT_NE(all.find(line), std::string::npos) << all;
    EXPECT_EQ(all.find(line, all.find(line) + 1), std::string::npos) << all;
    ASSERT_TRUE(Hotfix::GlobalConfig().Deserialize(Rows<Hotfix::GlobalDef>({good})));
    EXPECT_EQ(Hotfix::Global::Def(), Hotfix::GlobalConfig::Get(1));
}

}  // namespace
