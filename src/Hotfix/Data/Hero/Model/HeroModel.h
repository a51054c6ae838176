// The player's heroes ("towers" in the saved record, shards are "clips"): which are owned, the level
// and shards of each, the draws that hand out shards for gold or an advertisement, the shards per
// advertisement, the one-time announcements of heroes and boosters a chapter unlocks, the hero
// tab's red dot, and the level attributes the battle gives each hero.
//
// What callers rely on:
// - A hero is gained by its first shard (the shard is used up by the gain); gaining a hero and every
//   shard change are saved.
// - Only owned heroes are drawn. A draw that has nothing to draw (no owned drawable hero, or weights
//   that are all 0) answers none: DrawHero() gives an empty optional, a batch grants and lists only
//   the picks made, and the gold draws refuse, spending nothing, while the pool is empty.
// - The gold draws spend first and draw only when the spend succeeded.
// - LevelUpByClip is the detail dialog's level-up: it spends the current level's shards and raises
//   the level, and refuses (spending nothing) at the top level or without enough shards.
// - Daily advertisement limits run on the server day (DateHelper::ServerDay) and roll lazily: a
//   stored day other than today counts as a new day; nothing is reset until the next counted
//   advertisement. The screens test the limits; the model counts.
// - The announcement chain opens one hero-unlock dialog after another (DataServices), then the
//   booster-unlock check.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "Game/Common/OrderedMap.h"
#include "Game/Data/AttributeMap.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/LocalData/Data/TowerLevel.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

struct HeroLevelDef;
class TowerData;

class HeroModel : public ModelBase<HeroModel> {
public:
    static constexpr int32_t HeroMaxLevel = 20;
    static constexpr int32_t DrawOneCost = 100;
    static constexpr int32_t DrawTenCost = 900;
    // The hero every shard of a draw goes to while the summon guide runs.
    static constexpr int32_t GuideSummonHero = 1002;

    using QualityDict = Game::OrderedMap<int32_t, std::vector<int32_t>>;
    using LevelAttrs = Game::OrderedMap<int32_t, Game::AttributeMap>;

    // Announces the heroes of unlock type 2 that the top chapter has reached, then the booster
    // unlock; the main page calls it whenever it refreshes.
    void RefreshUnLock();
    // Gains the hero at level 1 with 0 shards unless owned, and announces it.
    void UnLockHero(int32_t id);
    void ShowUnlock(std::shared_ptr<std::deque<int32_t>> queue);
    void RefreshUnlockItem();

    // The owned entry. When there is none: with `add` a new entry is gained (clip -1, for the first
    // shard that follows), reported, announced and saved; without, a stand-in {lv 1, clip 0} that is
    // not stored (a change to it is lost). Valid until the next entry is gained.
    TowerLevel& GetTowerLevel(int32_t heroId, bool add);
    bool CheckHeroUnLock(int32_t id) const;
    std::vector<int32_t> GetUnlockHeroIdList() const;
    // The level, 1 when not owned.
    int32_t GetHeroLevel(int32_t heroId) const;
    static int32_t GetHeroLevelId(int32_t heroId, int32_t lv) { return heroId * 100 + lv; }
    // The row of the hero's current level (level 1 when not owned), or nullptr.
    const HeroLevelDef* GetHeroLevelDef(int32_t heroId) const;
    static const HeroLevelDef* GetHeroNextLevelDef(const HeroLevelDef* def);

    void AddHeroClip(int32_t heroId, int32_t num);
    void UseClip(int32_t id, int32_t num);
    // One level up (below HeroMaxLevel); saves, announces and plays its sound in every case.
    void UpgradeHero(int32_t heroId);
    // True when the hero is owned, below the top level, has a next level row and the shards of its
    // current row.
    bool CanLevelUp(int32_t heroId) const;
    // The detail dialog's level-up (see the header comment); false when refused.
    bool LevelUpByClip(int32_t heroId);

    // The gold draws: false, spending and drawing nothing, when the pool is empty or the spend fails.
    bool DrawHeroOne();
    bool DrawHeroTen();
    // After a watched advertisement: counts it and draws GetAdClipNum() shards.
    void DrawHeroByAds();
    // Draws `num` shards, grants and shows them.
    void DrawHero(int32_t num);
    // One pick: the drawn hero, or none.
    std::optional<int32_t> DrawHero();
    const QualityDict& GetHeroQualityDict();

    int32_t GetAdsRemTimes() const;
    int32_t GetAdClipNum() const;
    int32_t GetAdsClipRemTimes(int32_t qualityIdx) const;
    // After a watched advertisement: counts it by the hero's quality and grants its shards.
    void ClaimAdsClip(int32_t id);

    void CheckRed();
    bool GetWeaponRed() const;
    // Each owned hero's attributes summed over the levels it has reached.
    LevelAttrs GetLevelAttrs() const;

    // The generator of the draws; null for the engine's shared one.
    void SetRandomSource(RandomSource* source) { m_random = source; }

protected:
    void DoInit() override;

private:
    friend ModelBase<HeroModel>;
    HeroModel() = default;

    TowerLevel* Find(int32_t heroId);
    const TowerLevel* Find(int32_t heroId) const;
    bool CanLevelUp(const TowerLevel& hero) const;
    // True when some drawable hero has a chance (a positive weight in a quality of positive weight).
    bool PoolCanDraw();
    bool DrawForGold(int32_t cost, int32_t num);

    TowerData* _towerData = nullptr;
    std::optional<QualityDict> _heroQualityDict;
    RandomWeight<int32_t> _qualityRandom;
    TowerLevel m_standIn;
    RandomSource* m_random = nullptr;
};

}  // namespace Hotfix
