// One level of the season pass: the level number, the free reward on the left (claimed with a tap
// once the level is reached) and the advertisement reward on the right (claimed by watching one
// rewarded advertisement once the level is reached), the lock of a level not reached and the line
// over the next level to reach. A copy of the pass dialog's row template, shown with
// [BattlePassDef row, reached level]; without the level it reads the model's.
//
// What callers rely on:
// - The view is the guard of both claims (the model grants whenever it is called): a tap on a
//   level not reached shows "未解锁"; a claimed reward ignores the tap; the advertisement claim is
//   asked for once at a time and checked again when the advertisement pays (the level reached, the
//   reward still unclaimed), so two taps or a late success never grant it twice.
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

struct BattlePassDef;

class RoyalPassItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/RoyalPassDialog_RoyalPassItem";
    static constexpr const char* kLockedTip = "未解锁";

    RoyalPassItem() : UIBaseView(kLayout) {}

    static const ViewBind<RoyalPassItem> kBindings[14];

    bool AutoShow() override { return false; }
    // Arguments: const BattlePassDef* row, optionally the boxed int32_t level reached.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    void OnLeftClick();
    void OnRightClick();

    const BattlePassDef* Def() const { return _def; }
    // The icon scale of a reward item: hero clips twice, anything else 1.3 times.
    static float IconScale(int32_t itemId);

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    // Redraws the row after its own claim, with the level read again.
    void Redraw();
    static void OnAdsWatched(int32_t level);

    engine::Ref<engine::Button> _btnLeft;
    engine::Ref<engine::GameObject> _redImg;
    engine::Ref<engine::GameObject> _redSp;
    engine::Ref<engine::Image> _leftIcon;
    engine::Ref<engine::TextGraphic> _leftNum;
    engine::Ref<engine::GameObject> _leftSelect;
    engine::Ref<engine::Button> _btnRight;
    engine::Ref<engine::Image> _rightIcon;
    engine::Ref<engine::TextGraphic> _rightNum;
    engine::Ref<engine::GameObject> _rightAds;
    engine::Ref<engine::GameObject> _rightSelect;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::TextGraphic> _levelText;
    engine::Ref<engine::GameObject> _topLine;
    const BattlePassDef* _def = nullptr;
    int32_t _level = 0;
    bool _adsPending = false;
};

}  // namespace Hotfix
