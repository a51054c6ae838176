// The stage shop, third section of the shop page: the day's four stage rewards of the shop model,
// claimed one after another, each for a rewarded advertisement, with a progress bar.
//
// What callers rely on:
// - A redraw returns the earlier reward icons to their pool and makes one item icon per reward:
//   claimed ones marked, the next one glowing, frames of quality 1, 1, 2 and 3. Icons arrive after
//   their loads; a redraw overtaken by a newer one, or ended by a hide, adds nothing more and gives
//   back what it made, so the row never holds more icons than rewards.
// - The claim button shows while a reward is left, the all-claimed button (which does nothing) once
//   all are taken; the bar fills 0.3 per claim.
// - The claim is asked of the model only when a reward is left; a watched advertisement claims
//   even when the section has gone (the model refuses when nothing is left).
// - A new server day seen while shown (the shop model's red-dot event after the day's reset)
//   redraws the section with the new day's rewards.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class ItemIcon;

class StageShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_StageShopView";
    static constexpr float kFillPerClaim = 0.3f;

    StageShopView();
    ~StageShopView() override;

    static const ViewBind<StageShopView> kBindings[4];
    // The frame quality of the reward at `index`.
    static int32_t FrameQuality(int32_t index) { return index == 2 || index == 3 ? index : 1; }

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;
    void OnClaimClick();
    // Starts a redraw (not awaited).
    void Redraw();

    const std::vector<std::unique_ptr<ItemIcon>>& Icons() const { return _icons; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView(std::weak_ptr<void> drawing);
    void ClearIcons();
    void RedChange(const BaseEvent&);

    engine::Ref<engine::Button> _btnFree;
    engine::Ref<engine::Button> _btnSaleOut;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::RectTransform> _rewards;
    std::vector<std::unique_ptr<ItemIcon>> _icons;
    std::shared_ptr<int> _drawing;  // the current redraw's token
    int32_t _drawnDay = 0;          // the server day the rewards were drawn for
};

}  // namespace Hotfix
