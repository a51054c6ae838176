// The hero column of the battle run: heroes joining with attributes composed from their rows, the
// hero's level and the card formation; the layout and the drag swaps; the role hero above the
// column; deaths, the one revive and the failure; the advertisement unit.
#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/Def/HeroLevelDef.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

using Game::AttributeType;
using Game::BattleManager;

// ---- joining

void GameModel::AddHero(int32_t cfgId, int32_t heroSkin, bool isRogue, bool isInvincible) {
    engine::Fire(RunScope(), AddHeroRoutine(cfgId, heroSkin, isRogue, isInvincible));
}

// The parameters are taken by value because the routine outlives the call that started it. The uid
// enters the column only after the unit has been created, so a failed or late join leaves the
// layout untouched.
engine::Task<> GameModel::AddHeroRoutine(int32_t cfgId, int32_t heroSkin, bool isRogue, bool isInvincible) {
    if (_isSettle) co_return;
    // ReviveRoutine passes false here, so heroes it brings back are not listed a second time.
    if (isRogue) _reviveList.emplace_back(cfgId, heroSkin);
    const HeroDef* row = HeroConfig::Get(cfgId);
    const HeroLevelDef* level = HeroModel::Instance().GetHeroLevelDef(cfgId);
    if (!row || !level) {
        BaseLib::Logger::LogError("GameModel.AddHero() => hero " + std::to_string(cfgId) +
                                  (row ? " has no level row" : " has no hero row") + "; it does not join the column");
        co_return;
    }
    AttrMap attrs;
    // The factor already holds the leading 1 and both bonuses: with a level attack of 100, a card
    // rate of 0.2 and a hero level rate of 0.1 this stores 1.2 * 1.1 * 100 = 132.
    attrs.Set(AttributeType::Attack, GetHeroGroupAttribute(cfgId, AttributeType::AttackRate) * level->Attack);
    attrs.Set(AttributeType::CriticalDamage, row->CriticalDamage);
    attrs.Set(AttributeType::CriticalRate, row->CriticalRate);
    // The rate is already in the product above; leaving it at 0 keeps the same bonus from being
    // carried twice.
    attrs.Set(AttributeType::AttackRate, 0);
    attrs.Set(AttributeType::Hp, GetHeroGroupAttribute(cfgId, AttributeType::HpRate) * level->Hp);
    attrs.Set(AttributeType::HpRate, 0);
    // Adds the remaining bonuses on top of the critical values from the row, so it has to come
    // after those are set and before attrs is handed to the arguments.
    InitHeroGroupAttribute(cfgId, attrs);

    BattleManager& bm = BattleManager::Instance();
    const int64_t uid = bm.GenUid();
    std::shared_ptr<Game::HeroData> data = Game::HeroData::Create(uid, cfgId, engine::Vector3(-Width, 0, 0));
    Game::HeroData::ConfigArgs args;
    args.ModelRes = row->ModelRes;
    args.BehaviourRes = row->BehaviourRes;
    args.Scale = 1;
    args.Attrs = attrs;
    // The skill entry counts skins from zero while HeroSKin keeps the number as given: skin 1
    // becomes 0 here.
    args.SkillList = {{row->Skill, heroSkin - 1}};
    args.HeroSKin = heroSkin;
    args.Invincible = isInvincible;
    data->InitConfig(args);
    // The routine may be suspended here while the run goes on, which is why _isSettle is tested
    // again afterwards.
    if (!co_await bm.AddHero(data)) {
        BaseLib::Logger::LogError("GameModel.AddHero() => the unit of hero " + std::to_string(cfgId) + " (model " +
                                  row->ModelRes + ") could not be created; it does not join the column");
        co_return;
    }
    if (_isSettle) {
        // The run ended while the unit was on its way: it is given back, not added.
        bm.RemoveHero(uid);
        co_return;
    }
    // A newcomer goes to the back of the list, which UpdateHeroPos places at z = 0, and the others
    // move up by one slot.
    _heroUidList.push_back(uid);
    UpdateHeroPos();
    SoundManager::Instance().PlaySound("battle/hero_get", false, false);
}

// For the two rate types the result is a complete factor to multiply by, with cards and level
// compounding: 0.2 and 0.1 give 1.32, and no bonus at all gives 1. For the other types it is a
// plain sum, so 0.2 and 0.1 give 0.3.
float GameModel::GetHeroGroupAttribute(int32_t id, AttributeType type) const {
    const float c = _cardsFormatAttrs.Get(type);
    const AttrMap* level = _heroLevelAttrs.Find(id);
    float h = 0;
    const bool hasLevel = level && level->TryGet(type, h);
    if (type == AttributeType::AttackRate || type == AttributeType::HpRate) return hasLevel ? (1 + c) * (1 + h) : 1 + c;
    return hasLevel ? c + h : c;
}

// The level's attributes are merged before the cards', and the order matters for AddBuff: if both
// carry one, the cards' value replaces the level's. The surviving value is then registered under
// the hero's config id.
void GameModel::InitHeroGroupAttribute(int32_t id, AttrMap& attrs) const {
    if (const AttrMap* level = _heroLevelAttrs.Find(id)) MergeAttributes(attrs, *level);
    MergeAttributes(attrs, _cardsFormatAttrs);
    float buff = 0;
    // TryGet tells an absent buff from a stored one, so a hero without AddBuff registers nothing.
    if (attrs.TryGet(AttributeType::AddBuff, buff))
        Game::SkillAttributesManager::Instance().AddSkillBuff(id, static_cast<int32_t>(buff));
}

void GameModel::MergeAttributes(AttrMap& dst, const AttrMap& src) {
    for (int32_t i = 0; i < src.Count(); ++i) {
        const AttrMap::Entry e = src.At(i);
        switch (e.type) {
            case AttributeType::Attack:
            case AttributeType::AttackRate:
            case AttributeType::Hp:
            case AttributeType::HpRate:
                break;  // folded into the factors of GetHeroGroupAttribute
            case AttributeType::AddBuff:
                // Set, not Add: the value is later cast to an integer and passed on whole, so 3
                // followed by 5 must give 5 and not 8.
                dst.Set(e.type, e.value);
                break;
            default:
                dst.Add(e.type, e.value);
                break;
        }
    }
}

// ---- layout and dragging

void GameModel::UpdateHeroPos() {
    // The list is walked from the back, so the newest hero stands lowest: for [a, b, c], c goes to
    // z = 0, b to one GridGap and a to two. Call this after every change to the list, because
    // positions follow from the index alone.
    BattleManager& bm = BattleManager::Instance();
    const size_t n = _heroUidList.size();
    for (size_t k = 0; k < n; ++k) {
        Game::Hero* hero = bm.GetHeroByUid(_heroUidList[n - 1 - k]);
        if (!hero) continue;  // gone: its slot number stays taken
        hero->DoMove(engine::Vector3(-Width, 0, static_cast<float>(k) * GridGap), kMoveTime);
    }
    // The role's height depends on the column's size, so it moves along with every layout change.
    UpdateRolePos();
    // UpdateRolePos returns early without a role hero, so the event is also sent from here.
    DispatchEvent(GameEvent::UpdateHeadNum);
}

void GameModel::UpdateRolePos() {
    if (_role == 0) return;
    Game::Hero* role = BattleManager::Instance().GetHeroByUid(_role);
    if (!role) return;
    const size_t n = _heroUidList.size();
    // The role stands clear of the top hero: with three heroes the top one is at 2 gaps and the
    // role at 3.8. Above an empty column it stands at one gap.
    const float z = n == 0 ? GridGap : (static_cast<float>(n) + 0.8f) * GridGap;
    role->DoMove(engine::Vector3(-Width, 0, z), kMoveTime);
    DispatchEvent(GameEvent::UpdateHeadNum);
}

// Turns a screen position into a column slot and swaps the dragged hero with the one standing
// there. The swap happens as soon as another slot is reached, and the layout moves both units.
void GameModel::SetHeroDrag(int64_t uid, engine::Vector3 sPos) {
    const engine::Camera* camera = BattleManager::Instance().MainCamera();
    if (!camera) return;
    // The screen position of slot 0 and the height of one row are measured on the first drag and
    // kept; a _gridY of 0 means not measured yet, and it is the divisor below.
    if (_gridY == 0) {
        _zeroPos = camera->WorldToScreenPoint(engine::Vector3(-Width, 0, 0));
        _gridY = camera->WorldToScreenPoint(engine::Vector3(-Width, 0, GridGap)).y - _zeroPos.y;
        if (_gridY == 0) return;  // a camera that does not tell the rows apart: no slot to take
    }
    const int32_t n = static_cast<int32_t>(_heroUidList.size());
    // Row 1 is the lowest slot, and each row reaches half a gap to either side of its centre. With
    // three heroes and a position 1.2 gaps up, ceil(1.7) is row 2 and the target index is 1, the
    // middle hero.
    const int32_t row = static_cast<int32_t>(std::ceil((sPos.y - _zeroPos.y) / _gridY + 0.5f));
    const int32_t target = n - row;
    // The range tests must stay ahead of the indexing. A position below the column gives a target
    // of n or more, one above it a negative target, and an empty column fails for any row.
    if (target < 0 || target >= n || _heroUidList[static_cast<size_t>(target)] == uid) return;
    auto dragged = std::find(_heroUidList.begin(), _heroUidList.end(), uid);
    if (dragged == _heroUidList.end()) return;  // not a column member (the role hero, for one)
    // Only two entries trade places; the heroes between them keep their slots.
    std::iter_swap(dragged, _heroUidList.begin() + target);
    UpdateHeroPos();
}

// ---- deaths and the revive

void GameModel::OnHeroChange(int64_t uid) {
    // Cleared before the layout update, so that UpdateRolePos no longer looks for the departed
    // role hero.
    if (uid == _role) _role = 0;
    auto it = std::find(_heroUidList.begin(), _heroUidList.end(), uid);
    // Only a column member decides the defeat: the role hero's death leaves the column as it is.
    const bool member = it != _heroUidList.end();
    if (member) _heroUidList.erase(it);
    // Runs after the erase, so the heroes left close the gap.
    UpdateHeroPos();
    if (!member || !_heroUidList.empty()) return;
    // The first time the column empties the revive is offered; once ReviveRoutine has set
    // _hasRevive, the next time ends the run.
    if (_hasRevive)
        GameFail(false, false);
    else
        GameRevive();
}

void GameModel::GameRevive() {
    // The kill test is the one CheckVictory uses: a run whose monsters are all dead gets no revive
    // offer.
    if (IsPause() || _isSettle || KillMonster >= TotalMonster) return;
    Pause();
    engine::Fire(RunScope(), ReviveDialogLater());
}

engine::Task<> GameModel::ReviveDialogLater() {
    // GameRevive has already paused the run, so this second is waited out in unscaled time.
    co_await engine::DelayUnscaled(1.0f);
    if (_isSettle) co_return;  // quit from the pause dialog meanwhile
    GameScreens::ReviveDialog();
}

void GameModel::Revive() { engine::Fire(RunScope(), ReviveRoutine()); }

// Resume lifts the pause set by GameRevive, and _hasRevive is set before any hero joins, so
// another wipe during the routine already counts as the final one.
engine::Task<> GameModel::ReviveRoutine() {
    Resume();
    _hasRevive = true;
    const int32_t maxTower = _chapterDef ? _chapterDef->MaxTowerNum : 0;
    // A copy, because the loop suspends between heroes and a rogue join in the meantime may append
    // to _reviveList.
    const std::vector<std::pair<int32_t, int32_t>> revive = _reviveList;
    // The earliest entries come back, up to the chapter's limit: 8 listed heroes with a
    // MaxTowerNum of 5 give 5, and a run without a chapter gives 0.
    const int32_t m = std::max(0, std::min(maxTower, static_cast<int32_t>(revive.size())));
    for (int32_t i = 0; i < m; ++i) {
        // Not recorded again, but invincible. AddHero only starts the join, so the delay below
        // spaces the starts, not the finished arrivals.
        AddHero(revive[static_cast<size_t>(i)].first, revive[static_cast<size_t>(i)].second, false, true);
        co_await BattleManager::Instance().Delay(0.1f);
    }
    RogueModel::Instance().AddUnits(true);
    DispatchEvent(GameEvent::ShowInvincible, m + 3);
    DispatchEvent(GameEvent::ShowHeadEffect, static_cast<int32_t>(GameEvent::Invincible));
    SoundManager::Instance().PlaySound("ui/battle_relive", false, false);
}

// Returns the distinct config ids and the number of living column heroes, duplicates included:
// living heroes 7, 7 and 9 give {7, 9} and 3.
std::pair<std::vector<int32_t>, int32_t> GameModel::GetAddHeroList() const {
    BattleManager& bm = BattleManager::Instance();
    std::vector<int32_t> ids;
    int32_t alive = 0;
    for (int64_t uid : _heroUidList) {
        const Game::Hero* hero = bm.GetHeroByUid(uid);
        if (!hero || hero->IsDeath() || !hero->FighterData()) continue;
        ++alive;
        const int32_t cfgId = hero->FighterData()->CfgId;
        if (std::find(ids.begin(), ids.end(), cfgId) == ids.end()) ids.push_back(cfgId);
    }
    // The role is represented by its weapon skill's id instead of a config id, and it does not add
    // to the living count.
    if (_role != 0 && bm.GetHeroByUid(_role)) ids.push_back(RoleModel::Instance().GetWeaponSkill().first);
    return {ids, alive};
}

// ---- the role hero

void GameModel::AddRole() { engine::Fire(RunScope(), AddRoleRoutine()); }

// The role hero is kept in _role and never enters _heroUidList, so it takes no slot, cannot be
// dragged and does not count towards the defeat.
engine::Task<> GameModel::AddRoleRoutine() {
    const GlobalDef* global = Global::Def();
    if (!global || MapModel::Instance().GetTopLevel() < global->RoleUnlockChapter) co_return;
    RoleModel& roleModel = RoleModel::Instance();
    const auto [skill, skin] = roleModel.GetWeaponSkill();
    // A negative skill means there is no role hero to bring in, so the routine ends without an
    // error.
    if (skill < 0) co_return;
    const HeroDef* row = RoleModel::GetRoleDef();
    if (!row) {
        BaseLib::Logger::LogError("GameModel.AddRole() => the role hero has no hero row; the run goes on without it");
        co_return;
    }
    AttrMap attrs = roleModel.GetEquipAttrs();
    for (int32_t i = 0; i < _cardsFormatAttrs.Count(); ++i) {
        const AttrMap::Entry e = _cardsFormatAttrs.At(i);
        // Unlike MergeAttributes this skips no type: the cards' attack and health rates are added
        // to the equipment's values as they are.
        attrs.Add(e.type, e.value);
    }
    roleModel.ApplyQualityAddition();

    BattleManager& bm = BattleManager::Instance();
    const int64_t uid = bm.GenUid();
    std::shared_ptr<Game::HeroData> data = Game::HeroData::Create(uid, row->ID, engine::Vector3(-Width, 0, 0));
    Game::HeroData::ConfigArgs args;
    args.ModelRes = row->ModelRes;
    args.BehaviourRes = row->BehaviourRes;
    args.Scale = 1;
    args.Attrs = attrs;
    args.SkillList = {{skill, 0}};
    args.HeroSKin = skin;
    args.Invincible = false;
    data->InitConfig(args);
    data->SearchType = 1;
    if (!co_await bm.AddHero(data)) {
        BaseLib::Logger::LogError("GameModel.AddRole() => the role hero's unit (model " + row->ModelRes +
                                  ") could not be created; the run goes on without it");
        co_return;
    }
    // Set only once the unit exists; UpdateRolePos needs it to lift the role from its starting
    // point at z = 0.
    _role = uid;
    UpdateRolePos();
}

// ---- the advertisement unit

void GameModel::UpdateAdUnit(float deltaTime) {
    // Once a unit has been taken, no further offer is made.
    if (_hasAddAdUnit) return;
    _adUnitTime += deltaTime;
    if (_adUnitTime < AdUnitInterval) return;
    // Subtracting keeps the overshoot, so the offers do not drift: 0.02 s too late counts towards
    // the next interval.
    _adUnitTime -= AdUnitInterval;
    if (!_adUnitRandom) _adUnitRandom = std::make_unique<RandomWeight<const RougeSkillDef*>>(RogueModel::Instance().GetAdUnitRandom());
    if (_adUnitRandom->Count() == 0) return;
    // On kAdUnitChapter the offer is fixed; elsewhere the list is gone through in order and an
    // offer nobody took is replaced by the next.
    AdUnit = _chapterDef && _chapterDef->ID == kAdUnitChapter ? RougeSkillConfig::Get(kAdUnitRogue) : _adUnitRandom->At(_adUintIdx);
    // Wraps to the first entry after the last, which keeps the index valid for the next At.
    if (++_adUintIdx >= _adUnitRandom->Count()) _adUintIdx = 0;
    DispatchEvent(GameEvent::AdUnitChange);
}

void GameModel::AddAdUnit() {
    if (!AdUnit) {
        BaseLib::Logger::LogError("GameModel.AddAdUnit() => no advertisement unit is offered");
        return;
    }
    // The id has to be read before AdUnit is cleared; the event then tells listeners that the
    // offer is gone.
    RogueModel::Instance().BuildRouge(AdUnit->ID, false);
    AdUnit = nullptr;
    _hasAddAdUnit = true;
    DispatchEvent(GameEvent::AdUnitChange);
}

}  // namespace Hotfix
