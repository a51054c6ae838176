/*
 * Keeps the player's place among the chapters and pays out the chapter boxes, all on the saved
 * record that DoInit fetches. Methods that read `_userData` need DoInit to have run; TopLevelOr is
 * the way in for callers that may come earlier. The jumps, a victory and a claim change the record
 * first and then save it. Queries look entries up through FindLevel and add none, while
 * GetLevelInfo appends a missing one.
 */
#include "Hotfix/Data/Map/Model/MapModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Data/ItemKind.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Event/MapEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

namespace {

// A claimed box is stored as a 0 in the entry's `claimed` list, so an empty list means unclaimed
// and other values do not count.
bool HoldsClaim(const Levels& level) {
    return std::find(level.claimed.begin(), level.claimed.end(), 0) != level.claimed.end();
}

}  // namespace

void MapModel::DoInit() { _userData = LocalDataManager::Instance().UserData; }

int32_t MapModel::GetLevel() const { return _userData->curLevel; }

int32_t MapModel::GetTopLevel() const { return _userData->maxLevel; }

// The model is tested before GetTopLevel, which reads through `_userData` and would meet a null
// pointer before DoInit.
int32_t MapModel::TopLevelOr(int32_t none) {
    const MapModel* map = Existing();
    return map && map->IsInitialized() ? map->GetTopLevel() : none;
}

bool MapModel::IsTopLevel() const { return _userData->curLevel == _userData->maxLevel; }

const ChapterDef* MapModel::GetMapChapterDef() const { return ChapterConfig::Get(_userData->curLevel); }

const Levels* MapModel::FindLevel(int32_t chapterId) const {
    for (const Levels& level : _userData->levels)
        if (level.id == chapterId) return &level;
    return nullptr;
}

Levels& MapModel::GetLevelInfo(int32_t chapterId) {
    for (Levels& level : _userData->levels)
        if (level.id == chapterId) return level;
    Levels& level = _userData->levels.emplace_back();
    level.id = chapterId;
    return level;
}

bool MapModel::JumpNextLevel() {
    if (_userData->curLevel >= _userData->maxLevel) return false;
    ++_userData->curLevel;
    _userData->Save();
    return true;
}

bool MapModel::JumpPreviousLevel() {
    if (_userData->curLevel == 1) return false;
    --_userData->curLevel;
    _userData->Save();
    return true;
}

void MapModel::JumpTopLevel() {
    _userData->curLevel = _userData->maxLevel;
    _userData->Save();
}

void MapModel::GameVictory() {
    const GlobalDef* global = Global::Def();
    if (!global) return;
    // With MaxChapter 50, a win at 12 of 12 moves both to 13; a win at 11 of 12 or at 50 of 50
    // stops here.
    if (_userData->curLevel != _userData->maxLevel || _userData->curLevel >= global->MaxChapter) return;
    // The selected chapter follows the top one: nothing else moves the player on to the next chapter.
    ++_userData->maxLevel;
    ++_userData->curLevel;
    _userData->Save();
}

std::string MapModel::GetDifficultyDesc(int32_t difficulty) {
    if (difficulty == 0) return "<color=white>Normal</color>";
    if (difficulty == 1) return "<color=#E47DFF>Hard</color>";
    return "<color=#FF7000>Boss</color>";
}

RewardStatus MapModel::GetChapterBoxStatus(int32_t chapterId) const {
    // The claim is looked up before the table row, so a claimed chapter still answers Claimed when
    // its row or box is no longer there.
    if (const Levels* level = FindLevel(chapterId); level && HoldsClaim(*level)) return RewardStatus::Claimed;
    const ChapterDef* row = ChapterConfig::Get(chapterId);
    return row && row->BoxReward ? RewardStatus::Reward : RewardStatus::NoReward;
}

bool MapModel::ClaimChapterBox(int32_t chapterId, bool showDialog) {
    if (const Levels* level = FindLevel(chapterId); level && HoldsClaim(*level)) return false;
    const ChapterDef* row = ChapterConfig::Get(chapterId);
    if (!row || !row->BoxReward) {
        // Nothing to grant: the claim would only mark the chapter as claimed.
        BaseLib::Logger::LogError(fmt::format("MapModel.ClaimChapterBox: chapter {} has no box", chapterId));
        return false;
    }
    const ChapterDef::BoxRewardClass box = *row->BoxReward;
    // The claim is marked and saved before the event and the grant. A listener that asks
    // GetChapterBoxStatus already gets Claimed, and a nested call for the same chapter stops at
    // the first check.
    GetLevelInfo(chapterId).claimed.push_back(0);
    _userData->Save();
    DispatchEvent(MapEvent::ChapterRewardChange, chapterId);
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::ChapterBox, box.Id, box.Num, true);
    if (showDialog) {
        const ItemDef* item = ItemConfig::Get(box.Id);
        // Only an item known to be a HeroClip goes without the dialog; an id without a row is
        // still shown.
        if (!item || item->Type != ItemKind::HeroClip)
            DataServices::Rewards({ItemData(box.Id, box.Num)}, RewardType::Item);
        Report::Build("level_chest").AddProperties("level_id", chapterId).Track();
    }
    return true;
}

}  // namespace Hotfix
