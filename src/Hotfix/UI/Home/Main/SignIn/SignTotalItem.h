// One cumulative reward of the sign-in (at 5, 10, 15 or 20 sign-ins of the current cycle): the
// threshold, the first reward of its list as an item icon, the glow while it can be claimed and the
// icon's select mark once it is claimed. A copy of the sign-in dialog's template, shown with
// [boxed int32_t threshold, std::vector<ItemData> rewards]; its icon holder carries the button.
//
// What callers rely on:
// - A tap reads the state again: a claimable reward is claimed once (the whole list is granted), a
//   second tap finds it claimed and does nothing, one not yet reached shows the tip "未解锁".
// - It redraws on "SignInEvent.ProgressChange" while shown.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/IconRow.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class SignTotalItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/SignInDialog_SignTotalItem";

    SignTotalItem() : UIBaseView(kLayout) {}

    static const ViewBind<SignTotalItem> kBindings[3];

    bool AutoShow() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView(const BaseEvent& evt);
    void OnItemClick();

    int32_t SignTimes() const { return _signTimes; }
    const IconRow& Reward() const { return _iconRow; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> Draw();

    engine::Ref<engine::GameObject> _glow;
    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::TextGraphic> _day;
    int32_t _signTimes = 0;
    std::vector<ItemData> _rewards;
    IconRow _iconRow;
};

}  // namespace Hotfix
