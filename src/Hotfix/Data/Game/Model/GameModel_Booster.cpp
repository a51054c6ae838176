// Experience and battle levels (each new level opens a rogue choice), the boosters spent in the
// fight (rapid fire, heal, freeze, extra units) or chosen before it (attack door, double
// experience), and the start wheel's bonus.
#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Data/FighterDataBase.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

using Game::AttributeType;
using Game::BattleManager;

// ---- experience

std::optional<float> GameModel::LevelThreshold(int32_t level) const {
    auto it = _expLevelDict.find(level);
    if (it == _expLevelDict.end()) return std::nullopt;
    return it->second;
}

void GameModel::AddLevelExp(float exp) {
    _totalExp += exp;
    if (IsPause()) return;  // counted at the next level check
    DispatchEvent(GameEvent::ExpChange);
    CheckUpdateLevel();
}

void GameModel::CheckUpdateLevel() {
    // Past the last row of the level table no level is reached any more (its threshold would read
    // as 0 and every orb would open one more choice).
    const std::optional<float> next = LevelThreshold(_level + 1);
    if (!next || _totalExp < *next) return;
    _usedExp = *next;
    ++_level;
    DispatchEvent(GameEvent::LevelChange);
    DispatchEvent(GameEvent::ExpChange);
    // A settled run opens no more choices.
    if (!IsPause() && !_isSettle) RogueModel::Instance().PushRogue(false);
}

float GameModel::GetExpPercent() const {
    if (_expLevelDict.empty()) return 0;
    const std::optional<float> next = LevelThreshold(_level + 1);
    if (!next) return 1;  // past the last row the bar shows full
    const float ratio = (_totalExp - _usedExp) / (*next - _usedExp);
    if (std::isnan(ratio)) return 1;
    return std::min(ratio, 1.0f);
}

void GameModel::AddWallAttribute(AttributeType type, float value) { _wallAttributes.Add(type, value); }

// ---- boosters of the fight

void GameModel::RapidFire() {
    if (_rapidFireTime > 0) return;
    BattleManager& bm = BattleManager::Instance();
    bm.AddHeroRapidFire(RapidFireTotalTime);
    bm.HeroRapidFire = 10;
    _rapidFireTime = RapidFireTotalTime;
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::RapidFire));
}

void GameModel::BoosterUpdate(float dt) {
    if (_rapidFireTime >= 0) {
        _rapidFireTime -= dt;
        if (_rapidFireTime < 0) BattleManager::Instance().HeroRapidFire = 1;
    }
    if (_frozenTime >= 0) _frozenTime -= dt;
}

void GameModel::HeroRecover() {
    DispatchEvent(GameEvent::ShowRecover);
    BattleManager& bm = BattleManager::Instance();
    for (int64_t uid : _heroUidList) {
        Game::Hero* hero = bm.GetHeroByUid(uid);
        Game::FighterDataBase* data = hero ? hero->FighterData() : nullptr;
        if (data && data->CurHp < data->MaxHp) data->AddCurHp(data->MaxHp - data->CurHp);
    }
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::Recover));
}

void GameModel::FrozenMonster() {
    if (_frozenTime > 0) return;
    _frozenTime = FrozenTotalTime;
    engine::Fire(RunScope(), FrozenRoutine());
}

engine::Task<> GameModel::FrozenRoutine() {
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::Frozen));
    DispatchEvent(GameEvent::ShowFrozen, true);
    co_await BattleManager::Instance().Delay(FrozenTotalTime);
    DispatchEvent(GameEvent::ShowFrozen, false);
}

void GameModel::ShowAddUnitsEffect() { DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::AddUnits)); }

void GameModel::ShowAttackDoubleEffect() {
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::AttackDouble));
}

void GameModel::ShowCornFrenzyEffect() {
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::CornFrenzy));
}

// ---- start boosters

void GameModel::AddBoosterItem(int32_t id) {
    if (!HasBooster(id)) _boosterItems.push_back(id);
}

void GameModel::RemoveBoosterItem(int32_t id) { std::erase(_boosterItems, id); }

// ---- the start wheel

void GameModel::InitTurn(int32_t turnId) {
    _turnId = turnId;
    const TurnTableDef* row = TurnTableConfig::Get(turnId);
    if (!row || !row->Attr) return;
    TurnAttributeType = Game::BattleUtil::GetAttributeType(row->Attr->Key);
    TurnAttributeValue = row->Attr->value;
    ApplyTurnAttribute();
}

void GameModel::UseUpTurnAttribute() {
    TurnAttributeType = AttributeType::Undefined;
    TurnAttributeValue = 0;
}

void GameModel::ApplyTurnAttribute() {
    switch (TurnAttributeType) {
        case AttributeType::AttackSpeedRate:
        case AttributeType::DamageDefenseRate:
            BattleManager::Instance().AddHeroAttribute(HeroModel::Instance().GetUnlockHeroIdList(), TurnAttributeType,
                                                       TurnAttributeValue);
            UseUpTurnAttribute();
            break;
        case AttributeType::AddDoubleDoor:
            BattleManager::Instance().AddDoubleDoor();
            UseUpTurnAttribute();
            break;
        default:
            break;  // waits for the first unit card, or for the settlement (SettleGoldAdd)
    }
}

void GameModel::AddExtraUnit(int32_t addUnit, int32_t addUnitSkin, bool isRogue, bool isInvincible) {
    if (TurnAttributeType != AttributeType::AddExtraUnit) return;
    const int32_t count = static_cast<int32_t>(TurnAttributeValue);
    // Used up before the waits: a second unit card arriving meanwhile gets no copies.
    UseUpTurnAttribute();
    engine::Fire(RunScope(), ExtraUnitRoutine(addUnit, addUnitSkin, isRogue, isInvincible, count));
}

engine::Task<> GameModel::ExtraUnitRoutine(int32_t addUnit, int32_t addUnitSkin, bool isRogue, bool isInvincible,
                                           int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        co_await BattleManager::Instance().Delay(0.1f);
        AddHero(addUnit, addUnitSkin, isRogue, isInvincible);
    }
}

void GameModel::SelectUnitRogue(int32_t skillId) {
    if (TurnAttributeType != AttributeType::SelectUnitRogue) return;
    // Used up first: a card applied here that adds a unit must not come back for more.
    UseUpTurnAttribute();
    std::vector<int32_t> ids;
    for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic())
        if (row.Skill == skillId) ids.push_back(row.ID);
    for (int32_t id : ids) RogueModel::Instance().BuildRouge(id, false);
}

}  // namespace Hotfix
