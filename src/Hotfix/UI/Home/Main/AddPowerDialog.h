// The energy purchase dialog: energy (item 99) bought with gems, at the price the day's price list
// (the constants' PowerDiamonds) gives for the purchase, or for a rewarded advertisement, each way
// with its own daily limit (PowerDiamonds' length, PowerAds). Nothing in the game launches it yet;
// it is launched with empty arguments like any dialog.
//
// What callers rely on:
// - The day's counts live in the saved record (UserData::powerData) and are reset on the first
//   showing on a new server day; a purchase while the dialog stayed open past the change of day
//   counts against the old day until the dialog is shown again.
// - Limits reached: the tip "明日再来"; too few gems for the price: "Not enough Gems"; nothing is
//   spent or counted then. A greyed button still takes taps and repeats its test.
// - An advertisement that was watched grants its energy even when the dialog was closed meanwhile;
//   a failed or refused one changes nothing.
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class UserData;

class AddPowerDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/AddPowerDialog";
    static constexpr int32_t kPowerItem = 99;
    static constexpr int32_t kAdsPower = 5;
    static constexpr int32_t kDiamondPower = 15;
    static constexpr const char* kTomorrowTip = "明日再来";
    static constexpr const char* kNoGemsTip = "Not enough Gems";
    static constexpr const char* kSoldOut = "已售罄";

    AddPowerDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<AddPowerDialog> kBindings[6];

    void Refresh(const engine::Args& arg) override;
    void UpdateView();
    void OnAdsClick();
    void OnDiamondClick();

protected:
    void ParseComponent() override { Bind(*this, kBindings); }
    void ParseComponentExt() override;

private:
    int32_t DiamondPurchases() const;
    int32_t AdsPurchases() const;

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::TextGraphic> _adsTimes;
    engine::Ref<engine::Button> _btnAdsPower;
    engine::Ref<engine::TextGraphic> _diamondTimes;
    engine::Ref<engine::Button> _btnDiamondPower;
    engine::Ref<engine::TextGraphic> _diamondPrice;
    UserData* _userData = nullptr;
};

}  // namespace Hotfix
