/*
 * Gives monsters pooled records, a path whose first point is the spawn position, and the
 * battle-wide monster bonuses. Create takes a record and runs InitData; InitConfig then adds the
 * attributes and skills. Unlike the base class, a monster's damage calculation yields a heal,
 * reported as a negative amount.
 */
#include "Game/Data/MonsterData.h"

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/MathUtil.h"
#include "Game/Common/RecordPool.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"

namespace Game {

namespace {

RecordPool<MonsterData>& MonsterDataPool() {
    static RecordPool<MonsterData> pool;
    return pool;
}

}  // namespace

std::shared_ptr<MonsterData> MonsterData::Create(int64_t uid, int32_t cfgId, MonsterMoveData moveData) {
    std::shared_ptr<MonsterData> data = MonsterDataPool().Take();
    data->InitData(uid, cfgId, std::move(moveData));
    return data;
}

MonsterData& MonsterData::InitData(int64_t uid, int32_t cfgId, MonsterMoveData moveData) {
    UnitUid = uid;
    CfgId = cfgId;
    if (moveData.MovePosList.empty()) {
        BaseLib::Logger::LogError(fmt::format("MonsterData: monster {} (uid {}) has a path without points", cfgId, uid));
        Pos = engine::Vector3::Zero();
    } else {
        // Has to be copied out before the path is moved into the record below.
        Pos = moveData.MovePosList.front();
    }
    MoveData = std::move(moveData);
    return *this;
}

void MonsterData::InitConfig(const std::string& modelRes, const std::string& behaviorRes, float scale,
                             const AttributeMap& attrs, const SkillList* skillList, int32_t bossType,
                             int32_t strategyType) {
    FighterDataBase::InitConfig(modelRes, behaviorRes, scale, attrs, skillList);
    BossType = bossType;
    StrategyType = strategyType;
}

float MonsterData::GetAttributeBase(AttributeType attributeKey, bool onlyBase) const {
    float v = FighterDataBase::GetAttributeBase(attributeKey, onlyBase);
    if (!onlyBase) v += BattleManager::Instance().GetMonsterAttribute(attributeKey);
    return v;
}

// With HpRecoverRate 0.25 and a target maximum of 250, 62.5 is cut to 62 and reported as -62. An
// entry without a skill gives a report of 0. No attack value, critical roll or damage rate takes
// part.
DamageReport* MonsterData::CalcAttackDamage(FighterDataBase& target, const DamageEntry& entry) {
    float rate = entry.SkillData ? entry.SkillData->GetSkillAttribute(AttributeType::HpRecoverRate) : 0.0f;
    int32_t heal = MathUtil::TruncToInt(rate * static_cast<float>(target.MaxHp));
    return DamageReport::GetDamageReport(-heal, DamageReport::ReportType::RecoverHp, "");
}

// Takes the pointer by value and moves it on, but a caller's other copies still refer to the
// record, so they must be dropped before it is reused.
void MonsterData::Collect(std::shared_ptr<MonsterData> data) {
    if (!data) return;
    data->ResetData();
    MonsterDataPool().Put(std::move(data));
}

void MonsterData::ReleasePool() { MonsterDataPool().Clear(); }

size_t MonsterData::PoolCount() { return MonsterDataPool().Count(); }

}  // namespace Game
