/*
 * Builds weighted pools of upgrade cards, draws offers from them and applies the taken cards to
 * the battle. InitRogue fills `_rogueRandom` with the rows that pass its filters, and RandomRogue
 * or AddUnitsRoutine draws from it. BuildRouge appends the taken id to `_rogues`, which the next
 * pool reads for its limits and prerequisites. A card's attributes act at once, except that a unit
 * is gathered in `_addUnitId` and `_addUnitSkin` and handed to the delayed task AddUnitLater.
 */
#include "Hotfix/Data/Rogue/Model/RogueModel.h"

#include <algorithm>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

using Game::AttributeType;
using Game::BattleManager;

namespace {

// The hero a unit card adds (its AddUnit value), 0 when it adds none.
int32_t UnitOf(const Game::AttributeMap& attrs) {
    float unit = 0;
    return attrs.TryGet(AttributeType::AddUnit, unit) ? static_cast<int32_t>(unit) : 0;
}

}  // namespace

void RogueModel::OnDispose() {
    _rogueRandom.reset();
    _fixedRogueIdx = 0;
}

// `_rogues` keeps one entry per application, so a card applied twice is counted twice.
int32_t RogueModel::TimesTaken(int32_t id) const {
    return static_cast<int32_t>(std::count(_rogues.begin(), _rogues.end(), id));
}

// A row without attributes gives an empty map, which UnitOf reads as "adds no hero".
Game::AttributeMap RogueModel::GetRogueAttributes(const RougeSkillDef& def) {
    Game::AttributeMap attrs;
    if (!def.AttrList) return attrs;
    for (const auto& a : *def.AttrList) Game::BattleUtil::ParseAttribute(attrs, a.Key, a.Value);
    return attrs;
}

// ---- pools

void RogueModel::InitRogue(bool onlyUnits) {
    // The list names the `Skill` values whose rows may enter the pool. With hero ids 5 and 7 an
    // ordinary choice uses {-2, 5, 7, -1}, and {5, 7, -1} when the column is full. The list has to
    // be cleared before the ids are inserted, or they would be lost too. Without a running battle
    // it is {-2, -1}, and with `onlyUnits` just {-2}.
    std::vector<int32_t> list{kUnitCard};
    if (!onlyUnits) {
        if (const GameModel* run = GameModel::Running()) {
            auto [ids, alive] = run->GetAddHeroList();
            const ChapterDef* chapter = run->GetChapterDef();
            if (chapter && alive >= chapter->MaxTowerNum) list.clear();  // the column is full: no unit cards
            list.insert(list.end(), ids.begin(), ids.end());
        }
        list.push_back(kGeneralCard);
    }
    InitRogue(list);
}

void RogueModel::InitRogue(const std::vector<int32_t>& skillList) {
    const HeroModel& heroes = HeroModel::Instance();
    std::vector<RandomData<const RougeSkillDef*>> entries;
    for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic()) {
        if (std::find(skillList.begin(), skillList.end(), row.Skill) == skillList.end()) continue;
        if (row.Skill == kUnitCard) {
            const Game::AttributeMap attrs = GetRogueAttributes(row);
            const int32_t unit = UnitOf(attrs);
            // A unit card must name a hero, and that hero must be unlocked; a card whose AddUnit
            // value is missing or 0 never enters the pool.
            if (unit == 0 || !heroes.CheckHeroUnLock(unit)) continue;
            float skin = 0;
            // Skin-3 units come only as the advertisement unit.
            if (attrs.TryGet(AttributeType::HeroSkin, skin) && static_cast<int32_t>(skin) == kAdUnitSkin) continue;
        }
        // `Times` caps how often a card can be taken in the battle: with 2, the card is offered
        // after the first application and left out after the second. A row with 0 never enters.
        if (TimesTaken(row.ID) >= row.Times) continue;
        // A `PreSkill` of 0 means no prerequisite; otherwise that card must have been taken at
        // least once.
        if (row.PreSkill != 0 && TimesTaken(row.PreSkill) == 0) continue;
        entries.emplace_back(&row, static_cast<float>(row.Weight));
    }
    // Each build replaces the whole pool, so cards that an earlier offer drew out are back if they
    // still pass the filters.
    _rogueRandom = std::make_unique<RandomWeight<const RougeSkillDef*>>(entries);
}

// The counterpart of the unit filter in InitRogue: it keeps just the skin-3 cards that the other
// drops, and a card without a HeroSkin attribute is left out. The result is a pool of its own, so
// `_rogueRandom` and a choice in progress are not disturbed, and neither `Times` nor `PreSkill` is
// looked at.
RandomWeight<const RougeSkillDef*> RogueModel::GetAdUnitRandom() const {
    const HeroModel& heroes = HeroModel::Instance();
    std::vector<RandomData<const RougeSkillDef*>> entries;
    for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic()) {
        if (row.Skill != kUnitCard) continue;
        const Game::AttributeMap attrs = GetRogueAttributes(row);
        float skin = 0;
        if (!attrs.TryGet(AttributeType::HeroSkin, skin) || static_cast<int32_t>(skin) != kAdUnitSkin) continue;
        const int32_t unit = UnitOf(attrs);
        if (unit == 0 || !heroes.CheckHeroUnLock(unit)) continue;
        entries.emplace_back(&row, static_cast<float>(row.Weight));
    }
    return RandomWeight<const RougeSkillDef*>(entries);
}

// ---- choices

RogueModel::Offers RogueModel::RandomRogue(bool onlyUnits, bool isRogueView, bool& isFixRogue) {
    isFixRogue = false;
    Offers offers;
    const GameModel* run = GameModel::Running();
    const ChapterDef* chapter = run ? run->GetChapterDef() : nullptr;
    if (isRogueView && chapter && chapter->FixRogue && _fixedRogueIdx < static_cast<int32_t>(chapter->FixRogue->size())) {
        // The position moves on before the ids are looked up, so the triple is used up even if
        // none of them has a row. Ids without a row are dropped, which can leave fewer than three
        // offers. The pool and its filters play no part here.
        const auto& triple = (*chapter->FixRogue)[static_cast<size_t>(_fixedRogueIdx++)];
        for (int32_t id : {triple.Id1, triple.Id2, triple.Id3})
            if (const RougeSkillDef* row = RougeSkillConfig::Get(id)) offers.push_back(row);
        isFixRogue = true;
        return offers;
    }
    InitRogue(onlyUnits);
    RandomSource& source = RandomSource::OrShared(m_random);
    std::vector<int32_t> units;
    // A card that repeats a hero is drawn out but fills no place, so the loop goes on until three
    // offers stand or the pool is empty. A pool of two cards for hero 4 and one general card ends
    // with two offers.
    while (static_cast<int32_t>(offers.size()) < kOffers && _rogueRandom->Count() > 0) {
        std::optional<const RougeSkillDef*> drawn = _rogueRandom->RandomRemove(source);
        if (!drawn) break;  // nothing left that can be drawn (weights of 0)
        const int32_t unit = UnitOf(GetRogueAttributes(**drawn));
        if (unit != 0) {
            if (std::find(units.begin(), units.end(), unit) != units.end()) continue;
            units.push_back(unit);
        }
        offers.push_back(*drawn);
    }
    return offers;
}

void RogueModel::PushRogue(bool isFirst) {
    bool recommend = false;
    const Offers offers = RandomRogue(isFirst, true, recommend);
    if (offers.empty()) return;  // a fixed choice taken stays taken
    GameScreens::RogueDialog(offers, recommend);
}

// ---- applying cards

void RogueModel::SelectRogue(const RougeSkillDef& def, bool isInvincible) { BuildRouge(def.ID, isInvincible); }

// The row's lists run in parallel: attribute i goes to target `TypeList[i]` with id `IdList[i]`. A
// missing or shorter list reads as 0, and a 0 skips that attribute alone with a log line. Targets
// that make no use of the id, such as Wall or OnceAttr, therefore still need a non-zero entry in
// `IdList`.
void RogueModel::BuildRouge(int32_t rogueId, bool isInvincible) {
    const RougeSkillDef* row = RougeSkillConfig::Get(rogueId);
    if (!row || !row->AttrList) {
        BaseLib::Logger::LogError("undefined rogueId:" + std::to_string(rogueId));
        return;
    }
    _rogues.push_back(rogueId);
    // Cleared for each card, or a card without a unit would add the previous card's unit again.
    // Skin 1 stands when the card names none.
    _addUnitId = 0;
    _addUnitSkin = 1;
    BattleManager& bm = BattleManager::Instance();
    const auto& attrs = *row->AttrList;
    for (size_t i = 0; i < attrs.size(); ++i) {
        const int32_t target = row->TypeList && row->TypeList->size() > i ? (*row->TypeList)[i] : 0;
        if (target == 0) {
            BaseLib::Logger::LogGreen("未配置关联类型:" + std::to_string(row->ID));
            continue;
        }
        const int32_t id = row->IdList && row->IdList->size() > i ? (*row->IdList)[i] : 0;
        if (id == 0) {
            BaseLib::Logger::LogGreen("未配置关联id:" + std::to_string(row->ID));
            continue;
        }
        const AttributeType type = Game::BattleUtil::GetAttributeType(attrs[i].Key);
        const float value = attrs[i].Value;
        switch (static_cast<RogueTarget>(target)) {
            case RogueTarget::Hero:
                bm.AddHeroAttribute(id, type, value);
                break;
            case RogueTarget::Skill:
                // For the two buff types the value is passed on as a whole number; for the rest it
                // is the amount added to the attribute.
                if (type == AttributeType::RemoveBuff)
                    Game::SkillAttributesManager::Instance().RemoveSkillBuff(id, static_cast<int32_t>(value));
                else if (type == AttributeType::AddBuff)
                    Game::SkillAttributesManager::Instance().AddSkillBuff(id, static_cast<int32_t>(value));
                else
                    Game::SkillAttributesManager::Instance().AddSkillAttribute(id, type, value);
                break;
            case RogueTarget::Wall:
                if (GameModel* run = GameModel::Running()) run->AddWallAttribute(type, value);
                break;
            case RogueTarget::AllHero:
                bm.AddHeroAttribute(HeroModel::Instance().GetUnlockHeroIdList(), type, value);
                break;
            case RogueTarget::AllMonster:
                bm.AddMonsterAttribute(type, value);
                break;
            // These are only noted here and used after the loop, so AddUnit and HeroSkin may come
            // in either order: AddUnit 5 with HeroSkin 2 gives unit 5 in skin 2 both ways.
            case RogueTarget::OnceAttr:
                if (type == AttributeType::HeroSkin)
                    _addUnitSkin = static_cast<int32_t>(value);
                else if (type == AttributeType::AddUnit)
                    _addUnitId = static_cast<int32_t>(value);
                break;
            default:
                break;  // HeroTypeAttack, HeroTypeRecover and unknown targets do nothing
        }
    }
    // The unit and skin travel as arguments because the next card may reset both members before
    // the delay is over; AddUnits applies its cards 0.1 s apart, against a delay of 0.2 s.
    if (_addUnitId != 0) engine::Fire(RunScope(), AddUnitLater(_addUnitId, _addUnitSkin, isInvincible));
}

// Real time, as the card's fly-in runs; a pause (a dialog) holds the unit back until the run goes on.
engine::Task<> RogueModel::AddUnitLater(int32_t unit, int32_t skin, bool isInvincible) {
    co_await engine::DelayUnscaled(kUnitDelay);
    const auto paused = [] {
        const GameModel* run = GameModel::Running();
        // No running battle counts as paused, so the code after the wait does not go on without
        // one.
        return !run || run->IsPause();
    };
    if (paused()) co_await engine::WaitUntil([paused] { return !paused(); });
    // The run is fetched afresh after the waits, since a pointer taken before them could have
    // outlived its battle.
    GameModel* run = GameModel::Running();
    if (!run) co_return;
    run->AddHero(unit, skin, true, isInvincible);
    run->AddExtraUnit(unit, skin, true, isInvincible);
    run->SelectUnitRogue(unit);
}

void RogueModel::AddUnits(bool isInvincible) { engine::Fire(RunScope(), AddUnitsRoutine(isInvincible)); }

engine::Task<> RogueModel::AddUnitsRoutine(bool isInvincible) {
    InitRogue(true);
    if (_rogueRandom->Count() == 0) co_return;
    RandomSource& source = RandomSource::OrShared(m_random);
    // All cards are drawn before the first wait, because a choice opened during the wait would
    // replace `_rogueRandom`.
    std::vector<const RougeSkillDef*> cards;
    for (int32_t i = 0; i < kOffers; ++i)
        if (std::optional<const RougeSkillDef*> card = _rogueRandom->Random(source)) cards.push_back(*card);
    for (const RougeSkillDef* card : cards) {
        SelectRogue(*card, isInvincible);
        co_await BattleManager::Instance().Delay(0.1f);
    }
}

std::map<int32_t, int32_t> RogueModel::GetSelectRogueStars() const {
    std::map<int32_t, int32_t> stars;
    for (int32_t id : _rogues) {
        const RougeSkillDef* row = RougeSkillConfig::Get(id);
        // Counts the taken cards per skill. General and unit cards have negative `Skill` values
        // and are left out: cards with skills 12, 12 and -2 give {12: 2}.
        if (row && row->Skill > 0) ++stars[row->Skill];
    }
    return stars;
}

}  // namespace Hotfix
