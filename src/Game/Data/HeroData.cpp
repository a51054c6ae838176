#include "Game/Data/HeroData.h"

#include <deque>

#include "Game/Manager/BattleManager.h"

namespace Game {

namespace {

std::deque<std::shared_ptr<HeroData>>& HeroDataPool() {
    static std::deque<std::shared_ptr<HeroData>> pool;
    return pool;
}

}  // namespace

std::shared_ptr<HeroData> HeroData::Create(int64_t uid, int32_t cfgId, engine::Vector3 pos) {
    std::shared_ptr<HeroData> data;
    auto& pool = HeroDataPool();
    if (!pool.empty()) {
        data = std::move(pool.front());
        pool.pop_front();
    } else {
        data = std::make_shared<HeroData>();
    }
    data->InitData(uid, cfgId, pos);
    return data;
}

HeroData& HeroData::InitData(int64_t uid, int32_t cfgId, engine::Vector3 pos) {
    UnitUid = uid;
    CfgId = cfgId;
    Pos = pos;
    AttackNum = 0;
    BirthTime = BattleManager::Instance().GetBattleTime();
    return *this;
}

void HeroData::InitConfig(const ConfigArgs& args) {
    HeroSkin = args.HeroSKin;
    if (args.Invincible) _invincibleTime = BattleManager::Instance().GetBattleTime() + 5;
    FighterDataBase::InitConfig(args.ModelRes, args.BehaviourRes, args.Scale, args.Attrs, &args.SkillList);
}

bool HeroData::IsInvincible() const { return _invincibleTime > BattleManager::Instance().GetBattleTime(); }

float HeroData::GetAttributeBase(AttributeType attributeKey, bool onlyBase) const {
    float v = FighterDataBase::GetAttributeBase(attributeKey, onlyBase);
    if (!onlyBase) v += BattleManager::Instance().GetHeroAttribute(CfgId, attributeKey);
    return v;
}

void HeroData::Collect(std::shared_ptr<HeroData> data) {
    if (!data) return;
    data->ResetData();
    data->_invincibleTime = 0;
    HeroDataPool().push_back(std::move(data));
}

void HeroData::ReleasePool() { HeroDataPool().clear(); }

size_t HeroData::PoolCount() { return HeroDataPool().size(); }

}  // namespace Game
