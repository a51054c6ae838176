// One row of the chapter list (ChapterListView): a level of the level table on a node of the road,
// with its title, the mark of a passed level, the marker of the top level, a boss badge on hard
// and boss levels not yet passed and, on a level that carries one, its box. Rows are copies of the
// template "Viewport/ChapterListItem" of the main page's layout, made and recycled by the list;
// the end rows (argument -1) are hidden. A filled row is named "chapter<id>" after its level.
//
// What callers rely on:
// - The box can be claimed from the top level down (reached, won or not); a box of a level above
//   the top level shows small (0.75), does not wiggle and ignores taps. A box that pays with an
//   advertisement is claimed once one was watched (also when the row was recycled meanwhile: the
//   model claims a box once); a refused one leaves it claimable.
// - A claim redraws the row that shows the claimed level ("MapEvent.ChapterRewardChange"), no
//   other row; a hero figure load that a later redraw overtook places nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWidgets/ListItemBase.h"
#include "engine/Routines/Task.h"

namespace engine {
class Animator;
}

namespace Hotfix {

class ChapterListItem : public ListItemBase {
public:
    static constexpr const char* kName = "Main/MainView_ChapterListItem";
    static constexpr float kFutureScale = 0.75f;

    ChapterListItem() : ListItemBase(kName) {}

    static const ViewBind<ChapterListItem> kBindings[20];

    std::vector<EventObserver> EventObservers() override;
    // Arguments: boxed int32_t level id, or -1 for an end row.
    void Refresh(const engine::Args& arg) override;
    std::shared_ptr<ListItemBase> Clone(engine::GameObject* instance) override { return CloneAs<ChapterListItem>(instance); }

    int32_t ChapterId() const { return _chapterId; }
    void OnRewardClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();
    void OnChapterRewardChange(const BaseEvent& evt);
    void Claim();

    engine::Ref<engine::GameObject> _road1, _road2, _road3;
    engine::Ref<engine::Image> _node;
    engine::Ref<engine::GameObject> _pass;
    engine::Ref<engine::GameObject> _pass1, _pass2, _pass3;
    engine::Ref<engine::Image> _current;
    engine::Ref<engine::Button> _btnReward;
    engine::Ref<engine::RectTransform> _reward;
    engine::Ref<engine::GameObject> _currentReward;
    engine::Ref<engine::GameObject> _futureReward;
    engine::Ref<engine::GameObject> _ads;
    engine::Ref<engine::GameObject> _item;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::RectTransform> _hero;
    engine::Ref<engine::Image> _boss;
    engine::Ref<engine::TextGraphic> _level;
    int32_t _chapterId = -1;
    engine::Ref<engine::Animator> _animator;
    uint32_t m_drawSerial = 0;  // the latest UpdateView; an older one stops at its next await
    bool m_wired = false;
};

}  // namespace Hotfix
