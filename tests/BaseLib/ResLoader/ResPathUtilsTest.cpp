/*
 * Checks the functions that turn a resource name into a path by adding a folder in front and, for
 * all but fonts, an extension behind. Two tables drive the work: one pairs a path function with
 * its exact results, the other pairs an alias with the function it must agree with. The
 * level-carrying config path takes an extra argument and so has a test of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseLib/ResLoader/ResPathUtils.h"

using BaseLib::ResPathUtils;

namespace {
struct Rule {
    const char* name;
    // A plain function pointer, so an entry fits only if its function takes a single name and
    // returns a string.
    std::string (*path)(ResPathUtils::Name);
    const char* forHero;    // path of "hero_01"
    const char* forMissing;  // path of a missing name
};

const Rule kRules[] = {
    {"GetUIPrefab", &ResPathUtils::GetUIPrefab, "UI/hero_01.prefab", "UI/.prefab"},
    {"GetSoundPath", &ResPathUtils::GetSoundPath, "Sound/hero_01.ogg", "Sound/.ogg"},
    {"GetAtlasPrefab", &ResPathUtils::GetAtlasPrefab, "Atlas/hero_01.prefab", "Atlas/.prefab"},
    {"GetSpriteAtlasPath", &ResPathUtils::GetSpriteAtlasPath, "Atlas/hero_01.spriteAtlas", "Atlas/.spriteAtlas"},
    {"GetModelPrefab", &ResPathUtils::GetModelPrefab, "Model/hero_01.prefab", "Model/.prefab"},
    {"GetRolePrefab", &ResPathUtils::GetRolePrefab, "Hero/hero_01.prefab", "Hero/.prefab"},
    {"GetChapterPrefab", &ResPathUtils::GetChapterPrefab, "Chapter/hero_01.prefab", "Chapter/.prefab"},
    {"GetEffectPrefab", &ResPathUtils::GetEffectPrefab, "Effect/hero_01.prefab", "Effect/.prefab"},
    {"GetEffectUIPrefab", &ResPathUtils::GetEffectUIPrefab, "EffectUI/hero_01.prefab", "EffectUI/.prefab"},
    {"GetLegoPrefab", &ResPathUtils::GetLegoPrefab, "Lego/hero_01.prefab", "Lego/.prefab"},
    {"GetLegoSkin", &ResPathUtils::GetLegoSkin, "Lego/Skin/hero_01.json", "Lego/Skin/.json"},
    {"GetSkillResConfigPath", &ResPathUtils::GetSkillResConfigPath, "Skill/hero_01.asset", "Skill/.asset"},
    {"GetFontPath", &ResPathUtils::GetFontPath, "Fonts/hero_01", "Fonts/"},
};

struct Alias {
    const char* name;
    std::string (*alias)(ResPathUtils::Name);
    std::string (*rule)(ResPathUtils::Name);
};

const Alias kAliases[] = {
    {"GetUILayoutPath", &ResPathUtils::GetUILayoutPath, &ResPathUtils::GetUIPrefab},
    {"GetHeroResourcePath", &ResPathUtils::GetHeroResourcePath, &ResPathUtils::GetRolePrefab},
    {"GetEffectResourcePath", &ResPathUtils::GetEffectResourcePath, &ResPathUtils::GetEffectPrefab},
    {"GetModelResourcePath", &ResPathUtils::GetModelResourcePath, &ResPathUtils::GetModelPrefab},
};
}  // namespace

TEST(ResPathUtils, PathRules) {
    // Held in a typed variable so that the call converts a const char*, as it does for a literal,
    // and not a bare nullptr.
    const char* nullName = nullptr;
    for (const Rule& r : kRules) {
        EXPECT_EQ(r.path("hero_01"), r.forHero) << r.name;
        EXPECT_EQ(r.path(std::string("hero_01")), r.forHero) << r.name;
        EXPECT_EQ(r.path(""), r.forMissing) << r.name;
        EXPECT_EQ(r.path(nullName), r.forMissing) << r.name;
    }
    // Names outside ASCII must come through byte for byte.
    EXPECT_EQ(ResPathUtils::GetRolePrefab("英雄"), "Hero/英雄.prefab");
}

TEST(ResPathUtils, ConfigPathCarriesTheLevel) {
    EXPECT_EQ(ResPathUtils::GetConfigPath("Hero", 3), "Config/Config3/Hero.bytes");
    EXPECT_EQ(ResPathUtils::GetConfigPath("Skill", 0), "Config/Config0/Skill.bytes");
    EXPECT_EQ(ResPathUtils::GetConfigPath("", 12), "Config/Config12/.bytes");
}

TEST(ResPathUtils, AliasesFollowTheirRules) {
    for (const Alias& a : kAliases) {
        // The name with a slash shows that a subfolder goes through both functions alike.
        for (const char* name : {"guide", "", "a/b"}) EXPECT_EQ(a.alias(name), a.rule(name)) << a.name;
    }
    // The loop would also pass if alias and rule were wrong in the same way, so one alias is
    // pinned to a literal path.
    EXPECT_EQ(ResPathUtils::GetModelResourcePath("guide"), "Model/guide.prefab");
}
