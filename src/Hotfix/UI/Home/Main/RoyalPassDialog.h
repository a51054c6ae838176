// The seven-day season pass: the time left of the season, the key level being filled with its
// progress, and one RoyalPassItem row per level of the BattlePass table. Not stacked, no pop-in;
// launched with empty arguments by the main page's entry and by the victory dialog's return home.
//
// What callers rely on:
// - A rebuild (every show and every "UserEvent.UpdateRoyalPass") reads the side-effecting pass
//   getters once: the season's time left (the read starts a new season once the last one is over,
//   which the model saves and announces) and the reached level, which the rows are given. The
//   countdown ticks from the end time taken then, without asking the model each second; when it
//   runs out it asks once more, which rolls the season and rebuilds the dialog.
// - At most one countdown timer runs; Hide removes it.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/DailyCountdown.h"
#include "Hotfix/UI/Home/Main/RoyalPassItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class RoyalPassDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/RoyalPassDialog";
    static constexpr const char* kItemPath = "SafeArea/center/scrollView/Viewport/RoyalPassItem";
    static constexpr float kRowHeight = 300;

    RoyalPassDialog();
    ~RoyalPassDialog() override;

    static const ViewBind<RoyalPassDialog> kBindings[6];
    static std::vector<BindingRow> LayoutRows();

    static void Open();

    bool InStack() override { return false; }
    bool ShowAni() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView(const BaseEvent& evt);

    const std::vector<std::unique_ptr<RoyalPassItem>>& Items() const { return _items; }
    uint32_t TimerKey() const { return _countdown.Key(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnTick();
    void ClearItems();

    engine::Ref<engine::RectTransform> _content;
    RoyalPassItem* _royalPassItem = nullptr;  // the row template, a hidden sub-view
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::TextGraphic> _timeText;
    engine::Ref<engine::Image> _keyProgressBar;
    engine::Ref<engine::TextGraphic> _keyProgressText;
    engine::Ref<engine::TextGraphic> _keyLevel;
    DailyCountdown _countdown;
    int64_t _endSec = 0;  // server second at which the season ends
    bool _building = false;
    std::vector<std::unique_ptr<RoyalPassItem>> _items;
};

}  // namespace Hotfix
