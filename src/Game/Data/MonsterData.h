// The record of a monster. Records are pooled like hero records; the monster unit hands none back,
// so every monster gets a fresh record and the pool stays empty during a battle. Attribute reads
// include the battle manager's bonuses for all monsters; a monster's cast heals (CalcAttackDamage).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Game/Data/FighterDataBase.h"

namespace Game {

class MonsterData : public FighterDataBase {
public:
    int32_t BossType = 0;  // 0 normal, 1 hard, 2 boss
    float CfgHpRate = 1;   // hit-point factor it was spawned with
    int32_t SortingOrder = 0;

    MonsterData() : FighterDataBase(Game::UnitType::Monster) {}

    static std::shared_ptr<MonsterData> Create(int64_t uid, int32_t cfgId, MonsterMoveData moveData);
    // The position is the path's first point; a path without points is logged and starts at zero.
    MonsterData& InitData(int64_t uid, int32_t cfgId, MonsterMoveData moveData);
    void InitConfig(const std::string& modelRes, const std::string& behaviorRes, float scale, const AttributeMap& attrs,
                    const SkillList* skillList, int32_t bossType, int32_t strategyType);
    bool IsBoss() const override { return BossType == 2; }
    void SetPos(engine::Vector3 pos) { Pos = pos; }

    float GetAttributeBase(AttributeType attributeKey, bool onlyBase) const override;
    // A heal: -(HpRecoverRate of the entry's skill x the target's MaxHp), truncated, RecoverHp.
    DamageReport* CalcAttackDamage(FighterDataBase& target, const DamageEntry& damageEntry) override;

    static void Collect(std::shared_ptr<MonsterData> data);
    static void ReleasePool();
    static size_t PoolCount();
};

}  // namespace Game
