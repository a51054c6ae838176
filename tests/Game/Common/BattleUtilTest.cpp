/*
 * Checks how attribute names, attribute lists and typed extra pairs are turned into values, with
 * the stress on which entry wins when a name repeats and on what is logged when one is unknown.
 * The tests that look at messages create their LogCapture first, so that it is in place before any
 * parsing call.
 */
#include "Game/Common/BattleUtil.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using Game::AttributeType;
using Game::BattleUtil;
using Game::ExtraType;

TEST(BattleUtil, AttributeNamesAreExactAndUnknownNamesAreLogged) {
    testsupport::LogCapture log;
    EXPECT_EQ(BattleUtil::GetAttributeType("AttackRate"), AttributeType::AttackRate);
    // Pins the number as well as the name: renumbering the enum fails here even while the lookup
    // still works.
    EXPECT_EQ(static_cast<int>(BattleUtil::GetAttributeType("AttackRate")), 1);
    EXPECT_EQ(BattleUtil::GetAttributeType("BuffPoisonDamage"), AttributeType::BuffPoisonDamage);
    EXPECT_EQ(BattleUtil::GetAttributeType("Undefined"), AttributeType::Undefined);
    // Counted before the lower-case lookup below: the literal name "Undefined" yields the same
    // value as a failed lookup, yet must log nothing.
    EXPECT_EQ(log.CountErrors("未能识别的属性名"), 0);
    EXPECT_EQ(BattleUtil::GetAttributeType("attackrate"), AttributeType::Undefined);
    EXPECT_EQ(log.CountOf("未能识别的属性名:attackrate"), 1);
}

TEST(BattleUtil, ParseAttributesDictSumsOverwritesAddBuffAndSkipsStrays) {
    testsupport::LogCapture log;
    Game::AttributeMap attrs;
    BattleUtil::ParseAttributesDict(
        attrs, {{"Attack", 5}, {"Attack", 3}, {"AddBuff", 12}, {"AddBuff", 14}, {"NoSuchThing", 1}});
    // Attack adds up, 5 + 3 = 8, while AddBuff keeps the later 14 instead of 26. The unknown name
    // stores nothing, so five pairs leave two entries.
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::Attack), 8);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::AddBuff), 14);
    EXPECT_EQ(attrs.Count(), 2);
    EXPECT_EQ(log.CountErrors("未能识别的属性名:NoSuchThing"), 1);
    // A table cell names each attribute once: a repeat is a table error and its first value counts.
    Game::AttributeMap cell;
    BattleUtil::ParseAttrList(cell, std::vector<Game::AttrListClass>{{"Attack", 0.5f}, {"Attack", 7}}, "Skill 9");
    EXPECT_FLOAT_EQ(cell.Get(AttributeType::Attack), 0.5f);
    EXPECT_EQ(log.CountErrors("Skill 9 AttrList repeats the attribute Attack"), 1);
}

TEST(BattleUtil, ParseExtraTakesTheLastPairThatParses) {
    const BattleUtil::ExtraPairs extra = {{"n", "3"}, {"n", "x"}, {"f", "1.5"}, {"b", "TRUE"}, {"s", "text"}, {"f", "1e"}};
    EXPECT_EQ(BattleUtil::ParseExtra<int32_t>(extra, ExtraType::Int, "n"), 3);
    // The later "1e" is rejected whole, not read as 1, so the earlier 1.5 stands.
    EXPECT_FLOAT_EQ(BattleUtil::ParseExtra<float>(extra, ExtraType::Float, "f"), 1.5f);
    EXPECT_TRUE(BattleUtil::ParseExtra<bool>(extra, ExtraType::Bool, "b"));
    EXPECT_EQ(BattleUtil::ParseExtra<std::string>(extra, ExtraType::String, "s"), "text");
    EXPECT_EQ(BattleUtil::ParseExtra<int32_t>(extra, ExtraType::Int, "missing"), 0);
    EXPECT_EQ(BattleUtil::ParseExtra<int32_t>(extra, ExtraType::Float, "f"), 0);  // read as a float, asked as an int
}
