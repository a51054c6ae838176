/*
 * Checks the resource paths built from a name, first through the functions that return a new
 * string, then through those that return a reference to a kept one. The kept paths are compared
 * with the built ones for their text and with themselves for their address, since a caller may
 * hold the reference while other names are added.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "Game/Common/GameResPathUtils.h"

using BaseLib::ResPathUtils;
using Game::GameResPathUtils;

TEST(GameResPathUtils, PathRules) {
    struct Rule {
        const char* name;
        // One pointer type fits each builder, so a new rule only needs a row in the table.
        std::string (*path)(GameResPathUtils::Name);
        const char* forName;
        const char* forMissing;
    };
    const Rule rules[] = {
        {"GetBehaviourPath", &GameResPathUtils::GetBehaviourPath, "Behaviour/m1.asset", "Behaviour/.asset"},
        {"GetMaterialPath", &GameResPathUtils::GetMaterialPath, "Material/m1.mat", "Material/.mat"},
        {"GetModelPath", &GameResPathUtils::GetModelPath, "Model/m1.prefab", "Model/.prefab"},
        {"GetEffectPrefab", &GameResPathUtils::GetEffectPrefab, "Effect/m1.prefab", "Effect/.prefab"},
        {"GetBulletPrefab", &GameResPathUtils::GetBulletPrefab, "Bullet/m1.prefab", "Bullet/.prefab"},
        {"GetMonsterPrefab", &GameResPathUtils::GetMonsterPrefab, "Monster/m1.prefab", "Monster/.prefab"},
        {"GetMapPrefab", &GameResPathUtils::GetMapPrefab, "Map/m1.prefab", "Map/.prefab"},
        {"GetHeroPrefab", &GameResPathUtils::GetHeroPrefab, "Hero/m1.prefab", "Hero/.prefab"},
        {"GetMapResourcePath", &GameResPathUtils::GetMapResourcePath, "Map/m1.prefab", "Map/.prefab"},
    };
    // A null name must behave as an empty one: the folder and extension remain with nothing
    // between them, as in "Model/.prefab".
    const char* nullName = nullptr;
    for (const Rule& r : rules) {
        EXPECT_EQ(r.path("m1"), r.forName) << r.name;
        EXPECT_EQ(r.path(""), r.forMissing) << r.name;
        EXPECT_EQ(r.path(nullName), r.forMissing) << r.name;
    }
}

TEST(GameResPathUtils, SharedRulesMatchTheClientWideOnes) {
    // The empty name is included so that both sides must also agree on a missing name, not just on
    // ordinary ones.
    for (const char* name : {"door", "", "1001_spine"}) {
        EXPECT_EQ(GameResPathUtils::GetModelPath(name), ResPathUtils::GetModelPrefab(name));
        EXPECT_EQ(GameResPathUtils::GetEffectPrefab(name), ResPathUtils::GetEffectPrefab(name));
        EXPECT_EQ(GameResPathUtils::GetHeroPrefab(name), ResPathUtils::GetRolePrefab(name));
        EXPECT_EQ(GameResPathUtils::GetMapResourcePath(name), GameResPathUtils::GetMapPrefab(name));
    }
}

TEST(GameResPathUtils, KeptBehaviourPathsFollowTheRuleAndStayPut) {
    // Held as a reference on purpose: its address is compared again at the end, after the loop has
    // added further names.
    const std::string& first = GameResPathUtils::BehaviourPathOf("monster_1001");
    for (const char* name : {"monster_1001", "", "hero_a_rather_long_behaviour_name"}) {
        SCOPED_TRACE(name);
        const std::string& kept = GameResPathUtils::BehaviourPathOf(name);
        EXPECT_EQ(kept, GameResPathUtils::GetBehaviourPath(name));
        // Compares addresses, not text: a second call that built an equal string elsewhere would
        // fail.
        EXPECT_EQ(&GameResPathUtils::BehaviourPathOf(name), &kept);  // built once per name
    }
    EXPECT_EQ(&GameResPathUtils::BehaviourPathOf("monster_1001"), &first);  // others added meanwhile
}

TEST(GameResPathUtils, KeptUnitModelPathsFollowTheirRulesAndStayPut) {
    struct Kept {
        const char* name;
        const std::string& (*kept)(std::string_view);
        std::string (*rule)(GameResPathUtils::Name);
    };
    const Kept rules[] = {
        {"MonsterPrefabOf", &GameResPathUtils::MonsterPrefabOf, &GameResPathUtils::GetMonsterPrefab},
        {"HeroPrefabOf", &GameResPathUtils::HeroPrefabOf, &GameResPathUtils::GetHeroPrefab},
        {"EffectPrefabOf", &GameResPathUtils::EffectPrefabOf, &GameResPathUtils::GetEffectPrefab},
    };
    for (const Kept& r : rules) {
        // Taken before the other names are added, so the last check in this loop shows whether
        // growth of the table moves an entry.
        const std::string& first = r.kept("m1");
        for (const char* name : {"m1", "", "a_model_name_longer_than_any_small_string"}) {
            SCOPED_TRACE(std::string(r.name) + " " + name);
            const std::string& kept = r.kept(name);
            EXPECT_EQ(kept, r.rule(name));
            // The temporary string has its own buffer and dies with this statement, so the lookup
            // must go by the characters and the kept entry must not depend on the caller's
            // storage.
            EXPECT_EQ(&r.kept(std::string(name)), &kept);  // built once per name, whoever holds it
        }
        EXPECT_EQ(&r.kept("m1"), &first) << r.name;
    }
    // Each rule has its own table: the same name gives each rule's path.
    EXPECT_EQ(GameResPathUtils::MonsterPrefabOf("m2"), "Monster/m2.prefab");
    // With one table shared between the rules, this call would find the entry made for "m2" just
    // above and return "Monster/m2.prefab".
    EXPECT_EQ(GameResPathUtils::HeroPrefabOf("m2"), "Hero/m2.prefab");
    EXPECT_EQ(GameResPathUtils::EffectPrefabOf("m2"), "Effect/m2.prefab");
}
