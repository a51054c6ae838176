// The purchase of one battle booster (items 11 to 14) when the bag holds none: for 50 gems or for a
// rewarded advertisement. What is bought is used at once through the booster panel that opened the
// dialog. A stacked dialog with every default (mask, sounds, pop-in); launched with the item id.
//
// What callers rely on:
// - The run is paused from the show and resumed when the dialog hides, however it closes; the
//   dialog resumes only the run it paused, and only while that run is still being played.
// - Gems: the gem button is disabled below 50 gems; a press that reaches it anyway shows "Not
//   enough items" and changes nothing. A purchase spends the gems, adds the booster, closes the
//   dialog and uses the booster (one spent again), then reports "skill_buy".
// - Advertisement: a failed or refused advertisement changes nothing and keeps the dialog open. One
//   that answers after the dialog was closed some other way still grants the booster (the player
//   watched it) but uses nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class GameModel;

class BuyItemDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Game/BuyItemDialog";
    static constexpr int32_t kGemItem = 2;
    static constexpr const char* kNoGemsTip = "Not enough items";

    BuyItemDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<BuyItemDialog> kBindings[10];
    // The icon of a booster in the atlas "Icon" ("TF_1" to "TF_4"; empty for another item).
    static std::string IconOf(int32_t itemId);

    // How the bought booster is used (the booster panel's press); none: it stays in the bag.
    void SetUseBooster(std::function<void(int32_t)> use) { m_useBooster = std::move(use); }

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void OnDiamondClick();
    void OnAdsClick();
    int32_t ItemId() const { return _id; }
    static constexpr int32_t Cost = 50;

protected:
    void ParseComponent() override { Bind(*this, kBindings); }
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();
    void Bought(const char* way);

    engine::Ref<engine::TextGraphic> _titleTxt;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _itemNum;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Button> _btnAds;
    engine::Ref<engine::Button> _btnDiamonds;
    engine::Ref<engine::RectTransform> _diamond_icon;
    engine::Ref<engine::TextGraphic> _diamond_num;
    engine::Ref<engine::TextGraphic> _adsTimes;
    int32_t _id = 0;

    std::function<void(int32_t)> m_useBooster;
    GameModel* m_paused = nullptr;  // the run this dialog paused; compared, never followed once gone
};

}  // namespace Hotfix
