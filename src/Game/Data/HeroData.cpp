/*
 * Gives heroes pooled records, a timed invincibility and their share of the battle-wide bonuses.
 * Create sets the identity through InitData, which must precede InitConfig because the bonus
 * lookup uses CfgId.
 */
#include "Game/Data/HeroData.h"

#include "Game/Common/RecordPool.h"
#include "Game/Manager/BattleManager.h"

namespace Game {

namespace {

RecordPool<HeroData>& HeroDataPool() {
    static RecordPool<HeroData> pool;
    return pool;
}

}  // namespace

std::shared_ptr<HeroData> HeroData::Create(int64_t uid, int32_t cfgId, engine::Vector3 pos) {
    std::shared_ptr<HeroData> data = HeroDataPool().Take();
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
    // Must come before the base configuration, whose maximum hit points include the quality factor
    // of this skin.
    HeroSkin = args.HeroSKin;
    // Stored as an end time: set at 12, it holds until just before 17.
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
    // The base reset does not know this field, and InitConfig writes it only for invincible
    // heroes.
    data->_invincibleTime = 0;
    HeroDataPool().Put(std::move(data));
}

void HeroData::ReleasePool() { HeroDataPool().Clear(); }

size_t HeroData::PoolCount() { return HeroDataPool().Count(); }

}  // namespace Game
