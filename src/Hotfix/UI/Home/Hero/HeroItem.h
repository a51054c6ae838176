// One card of the hero grid: a listed hero's frame of its quality, its figure, and either its
// level with its shards against the next level's need (owned) or its lock with the chapter that
// brings it and, once that chapter is reached, the rescue button (free claim or advertisement).
// Tapping the card opens the hero's detail dialog, owned or not.
//
// What callers rely on:
// - A card is a copy of the grid's template, shown with [hero id]; a parent's show never shows it.
// - Between rebuilds it follows only its own hero's shard and level events (level and progress);
//   lock, rescue button, figure and frame change with its UpdateView (a rebuild, a rescue tap).
// - Of two fills started close together only the later one places the figure and sets its
//   animation; every continuation after a load asks the showing's life token first.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class HeroItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Hero/HeroView_HeroItem";
    // The hero unlocked through the season pass rather than by a chapter.
    static constexpr int32_t kPassHero = 1010;
    static constexpr const char* kPassText = "Unlock via Pass";

    HeroItem() : UIBaseView(kLayout) {}

    static const ViewBind<HeroItem> kBindings[13];

    std::vector<EventObserver> EventObservers() override;
    bool AutoShow() override { return false; }
    // Arguments: boxed int32_t hero id.
    void Refresh(const engine::Args& arg) override;

    engine::Task<> UpdateView();
    engine::Task<> UpdateUnlock();
    bool CheckLevelUnlock() const;
    void OnRescueClick();
    void OnHeroClipChange(const BaseEvent& evt);

    int32_t HeroId() const { return _id; }
    // The unlock text of a hero that is not owned: the pass for hero 1010, else its chapter's title.
    static std::string LockText(int32_t heroId, int32_t unlockChapter);

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::GameObject> _unlock;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::GameObject> _spLvUp;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::TextGraphic> _lockLevel;
    engine::Ref<engine::Button> _btnRescue;
    engine::Ref<engine::GameObject> _adsResuce;
    engine::Ref<engine::GameObject> _claimRescue;
    engine::Ref<engine::Button> _btnCard;
    int32_t _id = 0;
    uint32_t m_fill = 0;  // the latest UpdateView
};

}  // namespace Hotfix
