// The chapters: the selected chapter (curLevel), the highest chapter reached (maxLevel), the
// per-chapter progress entries (battles started, box claimed) and the chapter boxes, all in the
// saved user record.
//
// What callers rely on:
// - curLevel never exceeds maxLevel, and maxLevel never exceeds the constants' MaxChapter, through
//   this model.
// - A victory on the top chapter moves both the top and the selected chapter on by one (below
//   MaxChapter), so the next battle is the new chapter; a victory on an older chapter, or on the last
//   chapter of the game, changes nothing.
// - A chapter box is granted once, unopened (a random box goes into the bag as a box); a chapter
//   without a box reward has nothing to claim.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Hotfix/Data/Common/RewardStatus.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

struct ChapterDef;
struct Levels;
class UserData;

class MapModel : public ModelBase<MapModel> {
public:
    int32_t GetLevel() const;
    int32_t GetTopLevel() const;
    // The started model's top level; `none` while no model has been started over a record.
    static int32_t TopLevelOr(int32_t none);
    bool IsTopLevel() const;
    // The row of the selected chapter, or nullptr.
    const ChapterDef* GetMapChapterDef() const;
    // The chapter's progress entry, appended when missing (not saved by that alone; the caller saves
    // after changing it). Valid until the next entry is appended.
    Levels& GetLevelInfo(int32_t chapterId);
    bool JumpNextLevel();
    bool JumpPreviousLevel();
    void JumpTopLevel();
    void GameVictory();
    void GameFail() {}
    // The rich text of a chapter's difficulty.
    static std::string GetDifficultyDesc(int32_t difficulty);
    RewardStatus GetChapterBoxStatus(int32_t chapterId) const;
    // Grants the chapter's box once; with `showDialog` it is shown (unless it is hero shards) and
    // reported. False, changing nothing, when it was claimed before or the chapter has no box.
    bool ClaimChapterBox(int32_t chapterId, bool showDialog);

protected:
    void DoInit() override;

private:
    friend ModelBase<MapModel>;
    MapModel() = default;

    const Levels* FindLevel(int32_t chapterId) const;

    UserData* _userData = nullptr;
};

}  // namespace Hotfix
