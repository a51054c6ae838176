// One day of the seven-day sign-in: its label ("Today" or "Day n"), the day's rewards as item
// icons, the claimed mark and the highlight of the day that is due. A copy of the sign-in dialog's
// day template, shown with [boxed int32_t day 1..7, std::vector<ItemData> rewards]; the whole
// element is its button.
//
// What callers rely on:
// - A tap reads the day's state again (a new server day may have begun since the card was drawn):
//   the due day signs in once, a second tap finds it claimed and does nothing, a day not yet due
//   shows the tip "未解锁".
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/IconRow.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class SignItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/SignInDialog_SignItem";
    static constexpr const char* kLockedTip = "未解锁";

    SignItem() : UIBaseView(kLayout) {}

    static const ViewBind<SignItem> kBindings[6];

    // The label of a day: today's, or "Day n" in the seventh day's colour or the others'.
    static std::string DayLabel(int32_t day, bool isToday);

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    engine::Task<> UpdateView();
    void OnItemClick();

    int32_t SignDay() const { return _signDay; }
    const IconRow& Rewards() const { return _icons; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::RectTransform> _glow;
    engine::Ref<engine::RectTransform> _glow_7;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::TextGraphic> _day;
    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::GameObject> _claimed;
    int32_t _signDay = 0;
    std::vector<ItemData> _rewards;
    IconRow _icons;
};

}  // namespace Hotfix
