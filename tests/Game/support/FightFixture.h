// A fight played through the harness for the skill, bullet and door tests: skill rows made by the
// test (added to the Skill table before the scenario begins), scenario text helpers, a cast of a
// hero's skill at will, and what the bullets did (the records created since a uid, the damage lines
// of the event log).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Game/Bullet/BulletBase.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Skill/SkillActionBase.h"
#include "Game/support/ScenarioFixture.h"

namespace battletest {

class FightFixture : public ScenarioFixture {
public:
    // A bullet skill row on the record "Skill_1001" (sound "battle/shoot", model "bullet_1001").
    static Game::SkillDef BulletRow(int32_t id, int32_t bulletType = 1, int32_t damageType = 1) {
        Game::SkillDef def;
        def.ID = id;
        def.SkillType = 1;
        def.DamageType = damageType;
        def.BulletType = bulletType;
        def.SkillConfigRes = std::vector<std::string>{"Skill_1001"};
        def.SkillTime = 2;
        def.SkillCd = 100;
        def.BurstTime = 0.1f;
        def.SkillDamageBase = 1;
        def.DamageCount = 1;
        def.DamageRadius = 1;
        def.BulletSpeed = 10;
        return def;
    }
    static void AddSkill(const Game::SkillDef& def) { ASSERT_TRUE(Game::SkillConfig::AddRowForTests(def)); }

    // A hero without behaviour (it casts only when the test says so) of hero_1001.
    static std::string Hero(int32_t skillId, const std::string& attrs = "", int32_t resIdx = 0, int32_t cfgId = 101) {
        return "{\"cfgId\": " + std::to_string(cfgId) + ", \"model\": \"" + (cfgId == 2001 ? "hero_2001" : "hero_1001") +
               "\", \"skills\": [[" + std::to_string(skillId) + ", " + std::to_string(resIdx) +
               "]], \"attrs\": {\"Attack\": 10, \"Hp\": 1000, \"CriticalRate\": 0" + attrs + "}}";
    }
    // A monster kind standing where it is spawned (no walk), with or without a behaviour tree.
    static std::string Standing(int32_t id, int hp, const std::string& model = "monster_1001", bool behaviour = true) {
        return "\"" + std::to_string(id) + "\": {\"model\": \"" + model + "\", \"behaviour\": \"" +
               (behaviour ? "MonsterBehaviour" : "") + "\", \"attrs\": {\"Hp\": " + std::to_string(hp) +
               ", \"Attack\": 1, \"MoveSpeed\": 0}}";
    }
    static std::string Spawn(int32_t kind, float x, float z, float at = 0.02f) {
        return "{\"at\": " + std::to_string(at) + ", \"do\": \"spawn\", \"monster\": " + std::to_string(kind) +
               ", \"x\": " + std::to_string(x) + ", \"z\": " + std::to_string(z) + "}";
    }
    static std::string Scene(const std::string& heroes, const std::string& monsters = "", const std::string& actions = "",
                             const std::string& extra = "") {
        return R"({"seed": 5, "maxSeconds": 60, "removeDead": false, "heroes": [)" + heroes + R"(], "monsters": {)" +
               monsters + R"(}, "actions": [)" + actions + "]" + extra + "}";
    }

    // The hero's first skill cast now, without a target (the cast of an ordinary hero).
    static std::shared_ptr<Game::SkillActionBase> Cast(Game::Hero* hero, std::shared_ptr<Game::FighterUnit> target = nullptr,
                                                       engine::Vector3 targetPos = engine::Vector3::Zero()) {
        return hero->CastSkill(hero->FighterData()->SkillDataList.at(0), target, targetPos);
    }
    static std::shared_ptr<Game::FighterUnit> Shared(Game::FighterUnit* unit) {
        return unit ? std::static_pointer_cast<Game::FighterUnit>(unit->shared_from_this()) : nullptr;
    }
    // The live bullets whose uid is above `uid`, oldest first.
    static std::vector<Game::BulletBase*> BulletsAfter(int64_t uid) {
        std::vector<Game::BulletBase*> out;
        for (const auto& b : Battle().AllBullets())
            if (b->UnitData && b->UnitData->UnitUid > uid) out.push_back(b.get());
        return out;
    }
    // Damage lines of the event log ("damage <amount> <type> (<pos>)").
    std::vector<int> Damages() const {
        std::vector<int> out;
        for (const auto& line : harness->Log().Lines()) {
            const size_t at = line.find(" damage ");
            if (at != std::string::npos) out.push_back(std::stoi(line.substr(at + 8)));
        }
        return out;
    }
    int CountOf(const std::string& event) const { return harness->Log().Count(event); }
    static int LostHp(Game::FighterUnit* unit) {
        const Game::FighterDataBase* d = unit ? unit->FighterData() : nullptr;
        return d ? d->MaxHp - d->CurHp : 0;
    }
};

}  // namespace battletest
