#include "Game/Bullet/BulletData.h"

#include <deque>

#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

namespace {

std::deque<std::shared_ptr<BulletData>>& BulletDataPool() {
    static std::deque<std::shared_ptr<BulletData>> pool;
    return pool;
}

}  // namespace

std::shared_ptr<BulletData> BulletData::Create(int64_t uid, std::shared_ptr<Game::SkillData> skillData,
                                               const std::shared_ptr<FighterUnit>& attacker, engine::Vector3 birthPos,
                                               const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos) {
    std::shared_ptr<BulletData> data;
    auto& pool = BulletDataPool();
    if (!pool.empty()) {
        data = std::move(pool.front());
        pool.pop_front();
    } else {
        data = std::make_shared<BulletData>();
    }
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
    InitConfig();
    return *this;
}

void BulletData::InitConfig() {
    ModelRes = SkillData && SkillData->SkillResConfig ? SkillData->SkillResConfig->bulletRes : std::string();
}

void BulletData::ResetData() {
    UnitUid = 0;
    Pos = TargetPos = engine::Vector3::Zero();
    Attacker.reset();
    Target.reset();
    SkillData.reset();
    HitUnit.reset();
}

void BulletData::Collect(std::shared_ptr<BulletData> data) {
    if (!data) return;
    data->ResetData();
    BulletDataPool().push_back(std::move(data));
}

void BulletData::ReleasePool() { BulletDataPool().clear(); }

size_t BulletData::PoolCount() { return BulletDataPool().size(); }

}  // namespace Game
