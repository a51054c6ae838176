/*
 * Parses skill resource records from JSON text and checks that absent keys take defaults, while a
 * malformed record yields no result and one log line with its name.
 */
#include "Game/Skill/SkillResConfig.h"

#include <gtest/gtest.h>

#include "Game/Bullet/BulletKinds.h"
#include "support/LogCapture.h"

namespace {

using Game::BulletKinds;
using Game::SkillResConfig;

TEST(SkillResConfigTest, RecordsReadTheirTextsAndAnOptionalBulletKind) {
    auto plain = SkillResConfig::Parse(R"({"attackAudio": "battle/shoot", "bulletRes": "bullet_1001"})", "plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->attackAudio, "battle/shoot");
    EXPECT_EQ(plain->bulletRes, "bullet_1001");
    // The text has neither this key nor bulletKind, so the defaults stand: an empty string and
    // None.
    EXPECT_EQ(plain->hitAudio, "");
    EXPECT_EQ(plain->bulletKind, BulletKinds::None);

    auto airship = SkillResConfig::Parse(R"({"bulletRes": "bullet_airship", "bulletKind": "airship"})", "airship");
    ASSERT_TRUE(airship);
    EXPECT_EQ(airship->bulletKind, BulletKinds::Airship);
}

TEST(SkillResConfigTest, MalformedRecordsAreRefusedWithTheirName) {
    // One fault each: no JSON, no object, a number for a text, an unknown key, an unknown kind
    // name, a kind given as a number.
    const char* bad[] = {
        "not json",
        R"([1, 2])",
        R"({"bulletRes": 3})",
        R"({"unknownKey": ""})",
        R"({"bulletKind": "cannon"})",
        R"({"bulletKind": 9})",
    };
    for (const char* text : bad) {
        testsupport::LogCapture log;
        EXPECT_FALSE(SkillResConfig::Parse(text, "Skill_bad")) << text;
        EXPECT_EQ(log.CountContaining("SkillResConfig Skill_bad is refused"), 1) << text;
    }
}

}  // namespace
