// The record of a bullet: who fired it with which skill, from where at what, and the state that
// split and doubled bullets copy. Records are pooled: the battle manager keeps the live ones by
// uid and hands a record back when its bullet is removed or the battle is cleared.
#pragma once

#include <cstdint>
#include <memory>

#include "Game/Data/UnitDataBase.h"

namespace Game {

class FighterUnit;
class SkillData;

class BulletData : public UnitDataBase {
public:
    std::weak_ptr<FighterUnit> Attacker;  // the fighter that fired
    std::weak_ptr<FighterUnit> Target;    // the fighter aimed at; may be none
    std::shared_ptr<Game::SkillData> SkillData;
    bool IsSplit = false;
    int32_t ReboundTimes = 0;
    std::weak_ptr<FighterUnit> HitUnit;
    bool HasEntryDoubleDoor = false;

    BulletData() : UnitDataBase(Game::UnitType::Bullet) {}

    static std::shared_ptr<BulletData> Create(int64_t uid, std::shared_ptr<Game::SkillData> skillData,
                                              const std::shared_ptr<FighterUnit>& attacker, engine::Vector3 birthPos,
                                              const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos);
    BulletData& InitData(int64_t uid, std::shared_ptr<Game::SkillData> data, const std::shared_ptr<FighterUnit>& attacker,
                         engine::Vector3 birthPos, const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos);
    // ModelRes = the skill's resource record's bulletRes.
    void InitConfig();
    void ResetData() override;

    static void Collect(std::shared_ptr<BulletData> data);
    static void ReleasePool();
    static size_t PoolCount();
};

}  // namespace Game
