/*
 * Keeps the owned heroes in the saved TowerData and runs the draws that feed them. Gold and
 * advertisement draws both end in DrawHero(num), which picks a quality, then a hero, and passes
 * each shard to AddHeroClip, which gains the hero if it is new. LevelUpByClip turns shards into
 * levels, and GetLevelAttrs turns levels into battle attributes. The quality pool is a cache over
 * the owned heroes, dropped at the start of each batch and rebuilt on demand. DoInit must run
 * first, since it sets the _towerData that the rest works on.
 */
#include "Hotfix/Data/Hero/Model/HeroModel.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Hotfix/Assist/Common/AssistUtils.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DailyAdCounter.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Hero/Event/HeroEvent.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;

// Hero unlock types: 2 announced when its chapter is reached, 3 never drawn.
constexpr int32_t kAnnouncedUnlock = 2;
// Such heroes can be owned and levelled, but GetHeroQualityDict leaves them out of the pool.
constexpr int32_t kNeverDrawn = 3;
// The shards of a hero draw are listed one by one up to this batch size, merged by hero above it.
constexpr int32_t kMergeDrawsFrom = 13;
constexpr int32_t kFirstAdClips = 10;
constexpr int32_t kMaxAdClips = 50;

// Without user data the player counts as being at chapter 1, so the heroes of the first chapter
// still qualify.
int32_t TopChapter() {
    const UserData* user = LocalDataManager::Instance().UserData;
    return user ? user->maxLevel : 1;
}

}  // namespace

void HeroModel::DoInit() {
    _towerData = LocalDataManager::Instance().TowerData;
    // An empty list marks a new record. It is seeded with each hero whose UnLock chapter is
    // reached, at level 1 with 0 shards and without an announcement; a list with entries is left
    // as it is.
    if (!_towerData->towerLevels.empty()) return;
    const int32_t top = TopChapter();
    for (const HeroDef& row : HeroConfig::GetDefDic())
        if (row.UnLock <= top) _towerData->towerLevels.push_back(TowerLevel{1, row.ID, 0});
    _towerData->Save();
}

TowerLevel* HeroModel::Find(int32_t heroId) {
    for (TowerLevel& hero : _towerData->towerLevels)
        if (hero.id == heroId) return &hero;
    return nullptr;
}

const TowerLevel* HeroModel::Find(int32_t heroId) const {
    for (const TowerLevel& hero : _towerData->towerLevels)
        if (hero.id == heroId) return &hero;
    return nullptr;
}

void HeroModel::CheckRed() { DispatchEvent(HeroEvent::RedChange); }

// ---- announcements ----

void HeroModel::RefreshUnLock() {
    auto queue = std::make_shared<std::deque<int32_t>>();
    const int32_t top = TopChapter();
    for (const HeroDef& row : HeroConfig::GetDefDic()) {
        if (row.UnLockType != kAnnouncedUnlock) continue;
        const TowerLevel* owned = Find(row.ID);
        // An entry below level 1 does not count as owned here, so its hero can still be announced.
        if ((owned && owned->lv > 0) || row.UnLock > top) continue;
        std::vector<int32_t>& announced = _towerData->towerUnlocks;
        if (std::find(announced.begin(), announced.end(), row.ID) != announced.end()) continue;
        // Noted and saved before the dialog opens, so the next refresh does not queue the hero
        // again. This only marks the announcement: the hero is not added to towerLevels and stays
        // unowned.
        announced.push_back(row.ID);
        _towerData->Save();
        queue->push_back(row.ID);
    }
    // Called with an empty queue too, since that is what leads to the booster check.
    ShowUnlock(std::move(queue));
}

void HeroModel::UnLockHero(int32_t id) {
    if (Find(id)) return;
    _towerData->towerLevels.push_back(TowerLevel{1, id, 0});
    _towerData->Save();
    ShowUnlock(std::make_shared<std::deque<int32_t>>(std::deque<int32_t>{id}));
}

// Shows one hero per call and passes itself on as the dialog's callback. With two ids queued it
// runs three times: two dialogs, then the empty queue ends the chain in RefreshUnlockItem.
void HeroModel::ShowUnlock(std::shared_ptr<std::deque<int32_t>> queue) {
    if (!queue || queue->empty()) {
        RefreshUnlockItem();
        return;
    }
    // The owned heroes may have changed, as after UnLockHero, so the cached pool is dropped.
    _heroQualityDict.reset();
    const int32_t id = queue->front();
    queue->pop_front();
    DataServices::HeroUnlock(id, true, [queue] {
        // The model is looked up again instead of capturing this, so a callback that arrives after
        // the model is gone does nothing. The shared pointer keeps the queue alive between
        // dialogs.
        if (HeroModel* m = Existing(); m && m->IsInitialized()) m->ShowUnlock(queue);
    });
}

void HeroModel::RefreshUnlockItem() {
    const GlobalDef* global = Global::Def();
    UserData* user = LocalDataManager::Instance().UserData;
    if (!global || !global->ItemUnlockChapter || !user) return;
    const std::vector<int32_t>& chapters = *global->ItemUnlockChapter;
    // Needs the exact chapter, not one at or above it. The position in the list is what gets saved
    // as announced, so reordering ItemUnlockChapter would change what old records mean.
    auto it = std::find(chapters.begin(), chapters.end(), user->maxLevel);
    if (it == chapters.end()) return;
    const auto idx = static_cast<int32_t>(it - chapters.begin());
    if (std::find(user->itemUnlock.begin(), user->itemUnlock.end(), idx) != user->itemUnlock.end()) return;
    user->itemUnlock.push_back(idx);
    user->Save();
    // The position is an offset from RapidFire: position 0 gives RapidFire, position 1 the id
    // after it, and so on up to Frozen. Positions beyond that pass 0.
    DataServices::ItemUnlock(idx <= ItemID::Frozen - ItemID::RapidFire ? ItemID::RapidFire + idx : 0);
}

// ---- ownership, levels, shards ----

TowerLevel& HeroModel::GetTowerLevel(int32_t heroId, bool add) {
    if (TowerLevel* hero = Find(heroId)) return *hero;
    if (!add) {
        // One member serves every unowned hero, so a second such call overwrites what the first
        // reference points to.
        m_standIn = TowerLevel{1, heroId, 0};
        return m_standIn;
    }
    // The -1 is the price of the gain: AddHeroClip with 1 shard leaves a new hero at 0, with 10
    // shards at 9.
    _towerData->towerLevels.push_back(TowerLevel{1, heroId, -1});
    _towerData->Save();
    Report::Build("hero_unlock").AddProperties("hero_id", heroId).Track();
    DataServices::HeroUnlock(heroId, false, nullptr);
    return *Find(heroId);  // found again: the pop-up may have gained heroes meanwhile
}

bool HeroModel::CheckHeroUnLock(int32_t id) const { return Find(id) != nullptr; }

std::vector<int32_t> HeroModel::GetUnlockHeroIdList() const {
    std::vector<int32_t> ids;
    ids.reserve(_towerData->towerLevels.size());
    for (const TowerLevel& hero : _towerData->towerLevels) ids.push_back(hero.id);
    return ids;
}

int32_t HeroModel::GetHeroLevel(int32_t heroId) const {
    const TowerLevel* hero = Find(heroId);
    return hero ? hero->lv : 1;
}

const HeroLevelDef* HeroModel::GetHeroLevelDef(int32_t heroId) const {
    // Level rows are keyed heroId * 100 + level: hero 1002 at level 3 reads row 100203, and the
    // next level is simply that id plus one, 100204.
    return HeroLevelConfig::Get(GetHeroLevelId(heroId, GetHeroLevel(heroId)));
}

const HeroLevelDef* HeroModel::GetHeroNextLevelDef(const HeroLevelDef* def) {
    return def ? HeroLevelConfig::Get(def->ID + 1) : nullptr;
}

void HeroModel::AddHeroClip(int32_t heroId, int32_t num) {
    GetTowerLevel(heroId, true).clip += num;
    _towerData->Save();
    DispatchEvent(HeroEvent::HeroClipChange, heroId);
}

// The number is subtracted as given, so the caller compares the balance first, as LevelUpByClip
// does. Unlike AddHeroClip, this does not gain a missing hero.
void HeroModel::UseClip(int32_t id, int32_t num) {
    TowerLevel* hero = Find(id);
    if (!hero) {
        Logger::LogError(fmt::format("HeroModel.UseClip: hero {} is not owned", id));
        return;
    }
    hero->clip -= num;
    _towerData->Save();
    DispatchEvent(HeroEvent::HeroClipChange, id);
}

// Takes no shards; paying is the caller's part, as in LevelUpByClip.
void HeroModel::UpgradeHero(int32_t heroId) {
    for (TowerLevel& hero : _towerData->towerLevels) {
        if (hero.id == heroId && hero.lv < HeroMaxLevel) {
            ++hero.lv;
            break;
        }
    }
    _towerData->Save();
    DispatchEvent(HeroEvent::UpdateHeroLevel, heroId);
    CheckRed();
    DataServices::Sound("ui/tower_levelup");
}

bool HeroModel::CanLevelUp(const TowerLevel& hero) const {
    if (hero.lv < 1 || hero.lv >= HeroMaxLevel) return false;
    const HeroLevelDef* def = HeroLevelConfig::Get(GetHeroLevelId(hero.id, hero.lv));
    return def && GetHeroNextLevelDef(def) && hero.clip >= def->Clip;
}

bool HeroModel::CanLevelUp(int32_t heroId) const {
    const TowerLevel* hero = Find(heroId);
    return hero && CanLevelUp(*hero);
}

bool HeroModel::LevelUpByClip(int32_t heroId) {
    const TowerLevel* hero = Find(heroId);
    if (!hero) return false;
    // Read before the level rises, because the price stands in the row of the current level. A
    // hero with 12 shards and a Clip of 10 ends one level higher with 2 shards left.
    const HeroLevelDef* def = GetHeroLevelDef(heroId);
    // At the top level there is no next level: the shards stay where they are.
    if (!def || hero->lv >= HeroMaxLevel || !GetHeroNextLevelDef(def)) return false;
    if (hero->clip < def->Clip) {
        DataServices::Tip("Not enough Shards");
        return false;
    }
    // A free level skips UseClip and with it the HeroClipChange event.
    if (def->Clip > 0) UseClip(heroId, def->Clip);
    UpgradeHero(heroId);
    return true;
}

// ---- draws ----

const HeroModel::QualityDict& HeroModel::GetHeroQualityDict() {
    if (_heroQualityDict) return *_heroQualityDict;
    QualityDict& dict = _heroQualityDict.emplace();
    for (const TowerLevel& hero : _towerData->towerLevels) {
        const HeroDef* row = HeroConfig::Get(hero.id);
        if (!row || row->UnLockType == kNeverDrawn) continue;
        dict[row->Quality].push_back(hero.id);
    }
    const GlobalDef* global = Global::Def();
    std::vector<RandomData<int32_t>> qualities;
    qualities.reserve(dict.Size());
    // Only qualities with an owned hero take part. Qualities count from 1 and the weight list from
    // 0, so quality 1 uses entry 0; without the global row each weight is 0.
    for (const auto& [quality, ids] : dict)
        qualities.emplace_back(quality, static_cast<float>(global ? DailyAdCounter::LimitAt(global->HeroQualityWeight, quality - 1) : 0));
    _qualityRandom = RandomWeight<int32_t>(qualities);
    return dict;
}

// Tests the same weights that DrawHero() uses, without taking a random number, so that a gold draw
// can be refused before it is paid.
bool HeroModel::PoolCanDraw() {
    const QualityDict& dict = GetHeroQualityDict();
    const GlobalDef* global = Global::Def();
    for (const auto& [quality, ids] : dict) {
        if (!global || DailyAdCounter::LimitAt(global->HeroQualityWeight, quality - 1) <= 0) continue;
        for (int32_t id : ids)
            if (const HeroDef* row = HeroConfig::Get(id); row && row->Weight > 0) return true;
    }
    return false;
}

std::optional<int32_t> HeroModel::DrawHero() {
    // Has to come before _qualityRandom is used, because this call rebuilds it along with the
    // pool.
    const QualityDict& dict = GetHeroQualityDict();
    RandomSource& source = RandomSource::OrShared(m_random);
    const std::optional<int32_t> quality = _qualityRandom.Random(source);
    if (!quality) return std::nullopt;
    const std::vector<int32_t>* ids = dict.Find(*quality);
    if (!ids) return std::nullopt;
    std::vector<RandomData<int32_t>> heroes;
    heroes.reserve(ids->size());
    for (int32_t id : *ids) {
        const HeroDef* row = HeroConfig::Get(id);
        heroes.emplace_back(id, static_cast<float>(row ? row->Weight : 0));
    }
    // Weights compete only within the chosen quality, so raising one hero's Weight takes chances
    // from heroes of its own quality and from no others.
    return RandomWeight<int32_t>(heroes).Random(source);
}

void HeroModel::DrawHero(int32_t num) {
    _heroQualityDict.reset();  // rebuilt for every batch, so heroes gained since count
    std::vector<ItemData> drawn;
    // A negative num would turn into a huge size_t in the reserve; it is cut to 0, and the loop
    // then does not run.
    drawn.reserve(static_cast<size_t>(std::max(num, 0)));
    for (int32_t i = 0; i < num; ++i) {
        std::optional<int32_t> hero = DrawHero();
        // The guide replaces the result after the normal pick, so its hero gets the shard even
        // when the pool gave none. DrawForGold lets an empty pool through during the guide for
        // this reason.
        if (DataServices::IsSummonGuideRunning()) hero = GuideSummonHero;
        if (!hero) continue;
        AddHeroClip(*hero, 1);
        drawn.emplace_back(*hero, 1);
    }
    _towerData->Save();
    if (static_cast<int32_t>(drawn.size()) < num)
        Logger::LogWarning(fmt::format("HeroModel.DrawHero: {} of {} picks drew no hero", num - static_cast<int32_t>(drawn.size()), num));
    // The ten-draw stays below the limit and lists its picks singly; an advertisement draw reaches
    // it at 13 shards.
    if (num >= kMergeDrawsFrom) drawn = Assist::AssistUtils::MergeItems(drawn);
    if (!drawn.empty()) DataServices::HeroRewards(drawn);
    CheckRed();
}

bool HeroModel::DrawForGold(int32_t cost, int32_t num) {
    // Dropped so that the check below sees the heroes owned now and not an older pool.
    _heroQualityDict.reset();
    if (!PoolCanDraw() && !DataServices::IsSummonGuideRunning()) {
        Logger::LogError("HeroModel: no owned hero can be drawn; the draw is refused");
        return false;
    }
    if (!ItemModel::Instance().UseItem(ItemModel::ItemPlacement::DrawHeroByGold, ItemID::Gold, cost, true)) return false;
    DrawHero(num);
    return true;
}

bool HeroModel::DrawHeroOne() { return DrawForGold(DrawOneCost, 1); }

bool HeroModel::DrawHeroTen() { return DrawForGold(DrawTenCost, 10); }

void HeroModel::DrawHeroByAds() {
    DailyAdCounter::Count(_towerData->heroAdsDay, _towerData->heroAdNum);
    // The size is read before totalAdNum goes up, so the first advertisement gives 10 shards and
    // the second 11.
    DrawHero(GetAdClipNum());
    CheckRed();
    ++_towerData->totalAdNum;
    _towerData->Save();
}

// ---- daily advertisement limits ----

int32_t HeroModel::GetAdsRemTimes() const {
    const GlobalDef* global = Global::Def();
    const int32_t perDay = global ? global->HeroAdNum : 0;
    return DailyAdCounter::Remaining(perDay, _towerData->heroAdsDay, _towerData->heroAdNum);
}

// Grows by one shard per advertisement ever watched, up to the cap: 0 watched gives 10, 25 gives
// 35, and from 40 on it stays at 50.
int32_t HeroModel::GetAdClipNum() const { return std::min(_towerData->totalAdNum + kFirstAdClips, kMaxAdClips); }

// The index counts from 0, so a hero of quality 1 is asked for with 0, matching the Quality - 1
// that ClaimAdsClip counts under.
int32_t HeroModel::GetAdsClipRemTimes(int32_t qualityIdx) const {
    const GlobalDef* global = Global::Def();
    const int32_t perDay = global ? DailyAdCounter::LimitAt(global->HeroAdFragTimes, qualityIdx) : 0;
    return DailyAdCounter::Remaining(perDay, _towerData->heroClipAdsDay, _towerData->heroClipAdList, qualityIdx);
}

void HeroModel::ClaimAdsClip(int32_t id) {
    const HeroDef* row = HeroConfig::Get(id);
    if (!row) return;
    // A failed count is only logged; the shards below are granted either way.
    if (!DailyAdCounter::Count(_towerData->heroClipAdsDay, _towerData->heroClipAdList, TowerData::kClipAdQualities,
                               row->Quality - 1))
        Logger::LogError(fmt::format("HeroModel.ClaimAdsClip: hero {} has quality {}, which no daily counter has", id, row->Quality));
    AddHeroClip(id, row->AdFragNum);
    _towerData->Save();
}

// ---- red dot and battle values ----

bool HeroModel::GetWeaponRed() const {
    for (const TowerLevel& hero : _towerData->towerLevels) {
        if (hero.lv < 1) continue;
        const HeroLevelDef* def = HeroLevelConfig::Get(GetHeroLevelId(hero.id, hero.lv));
        if (def && hero.clip >= def->Clip) return true;
    }
    // The gold half of the dot needs an item model that exists and is initialized; otherwise only
    // the shards can light it. The threshold is the ten-draw price, so 100 gold, enough for a
    // single draw, does not.
    ItemModel* items = ItemModel::Existing();
    return items && items->IsInitialized() && items->CheckItemEnough(ItemID::Gold, DrawTenCost);
}

HeroModel::LevelAttrs HeroModel::GetLevelAttrs() const {
    LevelAttrs attrs;
    for (const TowerLevel& hero : _towerData->towerLevels) {
        // Creates the entry at once, so an owned hero without attribute rows still appears, with
        // an empty map.
        Game::AttributeMap& map = attrs[hero.id];
        // Each row holds what its level adds, so all rows from 1 to the current level are folded
        // in: level 3 of hero 1002 reads 100201, 100202 and 100203. A level without a row or list
        // adds nothing.
        for (int32_t lv = 1; lv <= hero.lv; ++lv) {
            const HeroLevelDef* row = HeroLevelConfig::Get(GetHeroLevelId(hero.id, lv));
            if (!row || !row->AttrList) continue;
            for (const HeroLevelDef::AttrListClass& a : *row->AttrList) Game::BattleUtil::ParseAttribute(map, a.Key, a.Value);
        }
    }
    return attrs;
}

}  // namespace Hotfix
