/*
 * Recycles bullet records through one shared pool. Create takes a record and has InitData fill it,
 * ending with the model name; Collect empties a record and hands it back. A field added to the
 * record must also be set in InitData, or a reused record could carry the previous bullet's value.
 */
#include "Game/Bullet/BulletData.h"

#include "Game/Common/RecordPool.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

namespace {

RecordPool<BulletData>& BulletDataPool() {
    static RecordPool<BulletData> pool;
    return pool;
}

}  // namespace

std::shared_ptr<BulletData> BulletData::Create(int64_t uid, std::shared_ptr<Game::SkillData> skillData,
                                               const std::shared_ptr<FighterUnit>& attacker, engine::Vector3 birthPos,
                                               const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos) {
    std::shared_ptr<BulletData> data = BulletDataPool().Take();
    data->InitData(uid, std::move(skillData), attacker, birthPos, target, targetPos);
    return data;
}

BulletData& BulletData::InitData(int64_t uid, std::shared_ptr<Game::SkillData> data,
                                 const std::shared_ptr<FighterUnit>& attacker, engine::Vector3 birthPos,
                                 const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos) {
    UnitUid = uid;
    SkillData = std::move(data);
    Pos = birthPos;
    Attacker = attacker;
    Target = target;
    TargetPos = targetPos;
    Scale = 1;
    HitUnit.reset();
    IsSplit = false;
    ReboundTimes = 0;
    HasEntryDoubleDoor = false;
    // Comes last because it reads the SkillData assigned above.
    InitConfig();
    return *this;
}

void BulletData::InitConfig() {
    // Assigned in place: a pooled record keeps its room, no temporary copy per birth.
    if (SkillData && SkillData->SkillResConfig)
        ModelRes = SkillData->SkillResConfig->bulletRes;
    else
        ModelRes.clear();
}

// Lets go of the skill, so a pooled record does not keep it alive. Scale, IsSplit, ReboundTimes,
// HasEntryDoubleDoor and ModelRes keep their old values until the next InitData.
void BulletData::ResetData() {
    UnitUid = 0;
    Pos = TargetPos = engine::Vector3::Zero();
    Attacker.reset();
    Target.reset();
    SkillData.reset();
    HitUnit.reset();
}

// Resets the record in place, so anyone still holding it sees it emptied. Null is ignored.
void BulletData::Collect(std::shared_ptr<BulletData> data) {
    if (!data) return;
    data->ResetData();
    BulletDataPool().Put(std::move(data));
}

void BulletData::ReleasePool() { BulletDataPool().Clear(); }

size_t BulletData::PoolCount() { return BulletDataPool().Count(); }

}  // namespace Game
