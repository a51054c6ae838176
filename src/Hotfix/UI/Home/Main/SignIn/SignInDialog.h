// The seven-day sign-in: seven day cards (days 1..3 and 4..6 in two rows, day 7 a wide card below),
// the four cumulative rewards over a progress bar of the cycle's sign-ins against 20, and the
// countdown to the next server day. Not stacked; launched with empty arguments by the main page.
//
// What callers rely on:
// - Refresh builds everything once and starts the countdown; "SignInEvent.ProgressChange" redraws
//   the bar and the cumulative rewards; the day cards redraw only after their own taps, so a new
//   server day shows at the next opening (a tap re-reads the state, so the due day signs in).
// - At most one countdown timer runs; Hide removes it and hides the cards.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/DailyCountdown.h"
#include "Hotfix/UI/Home/Main/SignIn/SignItem.h"
#include "Hotfix/UI/Home/Main/SignIn/SignTotalItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class SignInDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/SignInDialog";
    static constexpr const char* kTotalPath = "SafeArea/Content/signTotal/SignTotalItem";
    static constexpr const char* kDayPath = "SafeArea/Content/sign/SignItem";

    SignInDialog();
    ~SignInDialog() override;

    static const ViewBind<SignInDialog> kBindings[5];
    static std::vector<BindingRow> LayoutRows();

    static void Open();
    static std::string CountdownText(int64_t serverTimeMs);

    bool InStack() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView();
    void UpdateProgress(const BaseEvent& evt);

    const std::vector<std::unique_ptr<SignItem>>& Days() const { return _days; }
    const std::vector<std::unique_ptr<SignTotalItem>>& Totals() const { return _totals; }
    uint32_t TimerKey() const { return _countdown.Key(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void ClearCards();
    void OnTick();

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Image> _progressBar;
    SignTotalItem* _signTotalItem = nullptr;  // templates, hidden sub-views
    engine::Ref<engine::RectTransform> _rewards;
    engine::Ref<engine::TextGraphic> _refreshTime;
    engine::Ref<engine::RectTransform> _items;
    SignItem* _signItem = nullptr;
    DailyCountdown _countdown;
    std::vector<std::unique_ptr<SignTotalItem>> _totals;
    std::vector<std::unique_ptr<SignItem>> _days;
};

}  // namespace Hotfix
