// Bullets, battle effects, buff rolls, attribute bonuses, damage statistics and the doors.
#include <algorithm>
#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/BulletData.h"
#include "Game/Config/BuffConfig.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "Game/Unit/UnitFactory.h"

namespace Game {

using BaseLib::Logger;
using engine::Vector3;

namespace {

// Drops the empty slots of `list` and their uids beside them, keeping the order; no allocation.
// Up to the first empty slot nothing moves; from there every slot between the kept ones and the
// one looked at is empty, so a swap moves an entry down as a move would.
template <class T>
void CloseUpSlots(std::vector<std::shared_ptr<T>>& list, std::vector<int64_t>& uids) {
    const size_t n = list.size();
    size_t kept = 0;
    while (kept < n && list[kept]) ++kept;
    for (size_t i = kept + 1; i < n; ++i) {
        if (!list[i]) continue;
        list[kept].swap(list[i]);
        uids[kept] = uids[i];
        ++kept;
    }
    list.resize(kept);
    uids.resize(kept);
}

}  // namespace

// ---- bullets

std::shared_ptr<BulletData> BattleManager::AddBullet(const std::shared_ptr<SkillData>& skillData,
                                                     const std::shared_ptr<FighterUnit>& attacker, Vector3 birthPos,
                                                     const std::shared_ptr<FighterUnit>& target, Vector3 targetPos) {
    const int64_t uid = GenUid();
    std::shared_ptr<BulletData> record = BulletData::Create(uid, skillData, attacker, birthPos, target, targetPos);
    // The bullet-scale bonus is the record's scale: a model that comes later and the attack door's
    // pulse keep it.
    if (skillData) record->Scale = 1 + skillData->GetSkillAttribute(AttributeType::BulletScale);
    _allBulletsData.push_back(record);
    m_bulletDataUids.push_back(uid);
    // A record whose bullet could not be made would stay in the table for the rest of the battle;
    // the caller still gets it (and frees it when done), but the table lets it go.
    if (!AddBullet(record)) {
        auto it = FindBulletData(uid);
        if (it != _allBulletsData.end()) TakeBulletData(it);
    }
    return record;
}

std::vector<std::shared_ptr<BulletData>>::iterator BattleManager::FindBulletData(int64_t uid) {
    auto at = std::lower_bound(m_bulletDataUids.begin(), m_bulletDataUids.end(), uid);
    if (at == m_bulletDataUids.end() || *at != uid) return _allBulletsData.end();
    auto it = _allBulletsData.begin() + (at - m_bulletDataUids.begin());
    return *it ? it : _allBulletsData.end();
}

// The record leaves an empty slot; the slots close up (in order) once they are half the table.
std::shared_ptr<BulletData> BattleManager::TakeBulletData(std::vector<std::shared_ptr<BulletData>>::iterator it) {
    std::shared_ptr<BulletData> record = std::move(*it);
    if (++m_bulletDataHoles * 2 > _allBulletsData.size()) {
        CloseUpSlots(_allBulletsData, m_bulletDataUids);
        m_bulletDataHoles = 0;
    }
    return record;
}

// Several bullets a step: a parked bullet of the same kind and model serves before a new one, and
// the lists keep their room, so that a volley allocates nothing once the battle has its size.
BulletBase* BattleManager::AddBullet(const std::shared_ptr<BulletData>& data) {
    if (!data) {
        Logger::LogError("BattleManager.AddBullet() => 创建bullet失败，数据为空");
        return nullptr;
    }
    if (GetBulletByUid(data->UnitUid)) {
        Logger::LogError("BattleManager.AddBullet() => 重复创建Bullet，uid:" + std::to_string(data->UnitUid));
        return nullptr;
    }
    std::shared_ptr<BulletBase> bullet = TakeFreeBullet(*data);
    if (bullet)
        bullet->Revive(data);
    else
        bullet = UnitFactory::CreateUnit<BulletBase>(Game::UnitType::Bullet, data);
    if (!bullet) return nullptr;
    // Scaled at once, also while the model is on its way (its set-up scales by the record again).
    if (engine::Transform* node = bullet->UnitTransform.Get()) node->SetLocalScale(Vector3::One() * data->Scale);
    _allBullets.push_back(bullet);
    if (!m_bulletUids.empty() && m_bulletUids.back() >= data->UnitUid) m_bulletUidsSorted = false;
    m_bulletUids.push_back(data->UnitUid);
    // A bullet whose model never comes would stay listed and never step: it leaves the lists.
    if (!bullet->Enabled()) m_scope.Run(WatchBullet(bullet, data->UnitUid));
    return bullet.get();
}

engine::Task<> BattleManager::WatchBullet(std::weak_ptr<BulletBase> weak, int64_t uid) {
    bool ready = false;
    if (std::shared_ptr<BulletBase> bullet = weak.lock()) {
        engine::Task<bool> wait = bullet->Ready();
        bullet.reset();
        ready = co_await wait;
    }
    if (ready) co_return;
    std::shared_ptr<BulletBase> bullet = weak.lock();
    if (!bullet || bullet->IsDisposed()) co_return;
    if (FindBulletData(uid) != _allBulletsData.end()) {
        RemoveBullet(uid);
        co_return;
    }
    for (size_t i = _allBullets.size(); i-- > 0;) {
        if (_allBullets[i] != bullet) continue;
        EraseBulletAt(i);
        break;
    }
    DisposeUnit(bullet);
}

void BattleManager::RemoveBullet(int64_t uid) {
    auto found = FindBulletData(uid);
    if (found == _allBulletsData.end()) {
        Logger::LogError("BattleModel.RemoveBullet() => 移出bullet失败，uid:" + std::to_string(uid));
        return;
    }
    std::shared_ptr<BulletData> record = TakeBulletData(found);
    for (auto [lo, i] = BulletUidRange(uid); i-- > lo;) {
        // The uid list answers without touching the bullets; the bullet's own record decides.
        if (m_bulletUids[i] != uid || !_allBullets[i]) continue;
        const BulletData* data = _allBullets[i]->GetBulletData();
        const bool match = data ? data->UnitUid == uid : _allBullets[i]->UnitData && _allBullets[i]->UnitData->UnitUid == uid;
        if (!match) continue;
        std::shared_ptr<BulletBase> bullet = std::move(_allBullets[i]);
        EraseBulletAt(i);
        // A bullet of a built-in kind keeps its node and model for the next one; others go.
        if (bullet->Kind() != 0 && bullet->CanPark() && !BulletBase::HasFactory()) {
            bullet->Park();
            m_parkedBullets.push_back(std::move(bullet));
        } else {
            DisposeUnit(bullet);
        }
        break;
    }
    BulletData::Collect(std::move(record));
}

std::pair<size_t, size_t> BattleManager::BulletUidRange(int64_t uid) const {
    if (!m_bulletUidsSorted) return {0, m_bulletUids.size()};
    // A new bullet's uid (every birth asks) lies past the last one listed: no search for it.
    const size_t n = m_bulletUids.size();
    if (n == 0 || uid > m_bulletUids.back()) return {n, n};
    const auto at = std::lower_bound(m_bulletUids.begin(), m_bulletUids.end(), uid);
    const size_t i = static_cast<size_t>(at - m_bulletUids.begin());
    return at != m_bulletUids.end() && *at == uid ? std::pair{i, i + 1} : std::pair{i, i};
}

// Removals are many a step and mostly of the oldest bullets (the lowest indices): during the walk
// they leave a slot instead of shifting the list.
void BattleManager::EraseBulletAt(size_t index) {
    if (m_bulletWalkDepth == 1 && index >= m_bulletWalk) {
        _allBullets[index].reset();
        ++m_bulletHoles;
        return;
    }
    _allBullets.erase(_allBullets.begin() + static_cast<std::ptrdiff_t>(index));
    m_bulletUids.erase(m_bulletUids.begin() + static_cast<std::ptrdiff_t>(index));
    // Below the walk's index the list shifts under the walk: it must be the list the plain erases
    // would have left (the slots are all above the index, so the index keeps its meaning).
    CompactBullets();
}

// Closes up the empty slots, in order; nothing without any.
void BattleManager::CompactBullets() {
    if (m_bulletHoles > 0) {
        CloseUpSlots(_allBullets, m_bulletUids);
        m_bulletHoles = 0;
    }
    if (m_bulletUids.empty()) m_bulletUidsSorted = true;
}

void BattleManager::ForgetBullet(const BulletBase* bullet, int64_t uid) {
    for (size_t i = _allBullets.size(); i-- > 0;) {
        if (_allBullets[i].get() != bullet) continue;
        // Kept until the next step: the walk over the bullets may be inside it.
        ReleaseLater(std::move(_allBullets[i]));
        EraseBulletAt(i);
        auto found = FindBulletData(uid);
        if (found == _allBulletsData.end()) return;
        BulletData::Collect(TakeBulletData(found));
        return;
    }
}

// The newest free bullet of the record's kind and model, or nullptr.
std::shared_ptr<BulletBase> BattleManager::TakeFreeBullet(const BulletData& data) {
    if (m_freeBullets.empty() || BulletBase::HasFactory()) return nullptr;
    const int32_t kind = BulletBase::KindOf(data);
    if (kind == 0) return nullptr;
    for (size_t i = m_freeBullets.size(); i-- > 0;) {
        BulletBase* b = m_freeBullets[i].get();
        if (b->Kind() != kind || b->ModelRes() != data.ModelRes) continue;
        std::shared_ptr<BulletBase> bullet = std::move(m_freeBullets[i]);
        m_freeBullets.erase(m_freeBullets.begin() + static_cast<std::ptrdiff_t>(i));
        return bullet;
    }
    return nullptr;
}

// Every new bullet asks this: the walk reads the uid list, and a bullet only where its uid matches.
BulletBase* BattleManager::GetBulletByUid(int64_t uid) const {
    for (auto [lo, i] = BulletUidRange(uid); i-- > lo;) {
        if (m_bulletUids[i] != uid || !_allBullets[i]) continue;
        BulletBase* bullet = _allBullets[i].get();
        const UnitDataBase* data = bullet->UnitData.get();
        if (data && data->UnitUid == uid) return bullet;
    }
    return nullptr;
}

void BattleManager::ClearBullet() {
    for (size_t i = _allBulletsData.size(); i-- > 0;) BulletData::Collect(std::move(_allBulletsData[i]));
    _allBulletsData.clear();
    m_bulletDataUids.clear();
    m_bulletDataHoles = 0;
    // The list is disposed as the plain erases would have left it, and erases as usual meanwhile.
    CompactBullets();
    const int32_t walks = m_bulletWalkDepth;
    m_bulletWalkDepth = 0;
    DisposeAll(_allBullets);
    m_bulletWalkDepth = walks;
    m_bulletUids.clear();
    m_bulletUidsSorted = true;
    DisposeAll(m_parkedBullets);
    DisposeAll(m_freeBullets);
}

// ---- effects

std::shared_ptr<BaseLib::Effect> BattleManager::AddEffect(const std::string& effectName, Vector3 pos, Vector3 scale,
                                                          float timeScale) {
    return AddEffect(effectName, pos, scale, engine::Quaternion::Identity(), timeScale);
}

std::shared_ptr<BaseLib::Effect> BattleManager::AddEffect(const std::string& effectName, Vector3 pos, Vector3 scale,
                                                          engine::Quaternion rotation, float timeScale) {
    if (effectName.empty()) return nullptr;
    std::shared_ptr<BaseLib::Effect> effect =
        BaseLib::Effect::CreateEffect(effectName, UnitRoot(), pos, false, scale, rotation, timeScale);
    if (!effect) return nullptr;
    effect->OnEffectTimeOver = [](BaseLib::Effect* e) { BattleManager::Instance().RemoveEffect(e); };
    _allEffects.push_back(effect);
    return effect;
}

void BattleManager::RemoveEffect(BaseLib::Effect* effect) {
    if (!effect) return;
    for (size_t i = _allEffects.size(); i-- > 0;) {
        if (_allEffects[i].get() != effect) continue;
        std::shared_ptr<BaseLib::Effect> held = std::move(_allEffects[i]);
        _allEffects.erase(_allEffects.begin() + static_cast<std::ptrdiff_t>(i));
        held->Dispose();
        ReleaseLater(std::move(held));
        return;
    }
    effect->Dispose();
}

void BattleManager::PauseEffect() {
    for (size_t i = _allEffects.size(); i-- > 0;) _allEffects[i]->Pause();
}

void BattleManager::ResumeEffect() {
    for (size_t i = _allEffects.size(); i-- > 0;) _allEffects[i]->Resume();
}

void BattleManager::ClearEffect() {
    std::vector<std::shared_ptr<BaseLib::Effect>> effects;
    effects.swap(_allEffects);
    for (size_t i = effects.size(); i-- > 0;) effects[i]->Dispose();
    for (auto& effect : effects) ReleaseLater(std::move(effect));
}

// ---- buffs

void BattleManager::AddSkillBuffsToUnit(SkillData* skillData, int64_t attackUid, int64_t targetUid) {
    if (!skillData) return;
    for (size_t i = 0; i < skillData->Buffs.size(); ++i) AddBuff(skillData, skillData->Buffs[i], attackUid, targetUid);
}

void BattleManager::AddBuff(SkillData* skillData, int32_t buffId, int64_t attackUid, int64_t targetUid) {
    AddBuff(skillData, buffId, GetFightUnitByUid(attackUid), GetFightUnitByUid(targetUid));
}

void BattleManager::AddBuff(SkillData* skillData, int32_t buffId, FighterUnit* attacker, FighterUnit* target) {
    const BuffDef* def = BuffConfig::Get(buffId);
    if (!def) {
        Logger::LogMagenta("BattleModel.AddBuff() => 添加buff失败，buff找不到配置, id:" + std::to_string(buffId));
        return;
    }
    if (m_random.Value() > def->TriggerRate) return;
    FighterUnit* receiver = nullptr;
    if (def->UnitType == 0)
        receiver = attacker;
    else if (def->UnitType == 1)
        receiver = target;
    else
        return;
    if (receiver) receiver->AddBuff(skillData, attacker, def);
}

// ---- attribute bonuses

void BattleManager::AddHeroAttribute(int32_t heroCid, AttributeType type, float value) {
    _heroesAttr[heroCid].Add(type, value);
    for (size_t i = _allHeroes.size(); i-- > 0;) {
        FighterDataBase* data = _allHeroes[i]->FighterData();
        if (data && data->CfgId == heroCid) data->RefreshAttribute();
    }
}

void BattleManager::AddHeroAttribute(const std::vector<int32_t>& ids, AttributeType type, float value) {
    for (size_t i = ids.size(); i-- > 0;) AddHeroAttribute(ids[i], type, value);
}

float BattleManager::GetHeroAttribute(int32_t heroCid, AttributeType type) const {
    if (const std::vector<int32_t>* members = GetCombineTower(heroCid)) {
        float sum = 0;
        for (int32_t m : *members)
            if (m != heroCid) sum += GetHeroAttribute(m, type);
        return sum;
    }
    const AttributeMap* attrs = _heroesAttr.Find(heroCid);
    return attrs ? attrs->Get(type) : 0.0f;
}

void BattleManager::AddMonsterAttribute(AttributeType type, float value) {
    _monsterAttr.Add(type, value);
    for (size_t i = _allMonsters.size(); i-- > 0;)
        if (FighterDataBase* data = _allMonsters[i]->FighterData()) data->RefreshAttribute();
}

void BattleManager::RefreshHeroSkill(int32_t skillId) {
    for (size_t i = _allHeroes.size(); i-- > 0;) {
        FighterDataBase* data = _allHeroes[i]->FighterData();
        if (!data) continue;
        for (const auto& skill : data->SkillDataList) {
            if (skill->Id() != skillId) continue;
            skill->ReBuildAttributes();
            skill->ReBuildBuffs();
        }
    }
}

// ---- damage statistics

std::vector<SkillData*> BattleManager::GetSkills() const {
    std::vector<SkillData*> skills;
    for (const auto& hero : _allHeroes)
        if (const FighterDataBase* data = hero->FighterData())
            for (const auto& skill : data->SkillDataList) skills.push_back(skill.get());
    return skills;
}

std::shared_ptr<const BattleManager::SkillDamageList> BattleManager::GetSkillDamage(int32_t idx) {
    const bool seen = std::find(_damageIdxList.begin(), _damageIdxList.end(), idx) != _damageIdxList.end();
    if (_skillDamage && !seen) {
        _damageIdxList.push_back(idx);
        return _skillDamage;
    }
    if (IsPause) return _skillDamage ? _skillDamage : std::make_shared<SkillDamageList>();
    _damageIdxList.clear();
    OrderedMap<int32_t, int64_t> totals;
    for (const SkillData* skill : GetSkills()) totals[skill->Id()] += skill->Data.CastDamage;
    for (const auto& [cid, damage] : _removeDamage) totals[cid] += damage;
    auto list = std::make_shared<SkillDamageList>(totals.begin(), totals.end());
    // Largest first; equal totals by key, so the order does not depend on the walk.
    std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    _skillDamage = std::move(list);
    _damageIdxList.push_back(idx);
    return _skillDamage;
}

void BattleManager::ClearSkillCastDamage() {
    for (SkillData* skill : GetSkills()) skill->Data.CastDamage = 0;
}

void BattleManager::RemoveHeroAllSkill() {
    for (size_t i = _allHeroes.size(); i-- > 0;)
        if (i < _allHeroes.size()) _allHeroes[i]->RemoveAllSkill();
}

// ---- doors

void BattleManager::AddAttackDoor() {
    if (std::unique_ptr<BattleDoor> door = BattleDoor::Create("attackDoor", BattleDoor::kAttackDoorX)) SetAttackDoor(std::move(door));
}

void BattleManager::AddDoubleDoor() {
    if (std::unique_ptr<BattleDoor> door = BattleDoor::Create("doubleDoor", BattleDoor::kDoubleDoorX)) SetDoubleDoor(std::move(door));
}

void BattleManager::SetAttackDoor(std::unique_ptr<BattleDoor> door) {
    // A replaced door takes its model away with it.
    if (_attackDoor) _attackDoor->Clear();
    _attackDoor = std::move(door);
}

void BattleManager::SetDoubleDoor(std::unique_ptr<BattleDoor> door) {
    if (_doubleDoor) _doubleDoor->Clear();
    _doubleDoor = std::move(door);
}

bool BattleManager::GetUpDir() {
    if (_attackDoor) return !_attackDoor->IsUpDir();
    if (_doubleDoor) return !_doubleDoor->IsUpDir();
    return m_random.Value() > 0.5f;
}

float BattleManager::GetAttackDoorHeight() const {
    const size_t heroes = _allHeroes.size();
    return heroes < 5 ? 4 * 1.3f : static_cast<float>(heroes) * 1.3f;
}

void BattleManager::UpdateDoors(float deltaTime) {
    if (_attackDoor) _attackDoor->Update(deltaTime);
    if (_doubleDoor) _doubleDoor->Update(deltaTime);
}

void BattleManager::ClearDoors() {
    if (_attackDoor) _attackDoor->Clear();
    if (_doubleDoor) _doubleDoor->Clear();
    _attackDoor.reset();
    _doubleDoor.reset();
}

}  // namespace Game
