// One card of the hero-rewards pop-up: a drawn hero's frame of its quality, name, figure and, for
// two shards or more, the count "x{n}". A copy of the pop-up's card template, shown with [ItemData].
//
// The card puts the home window's top bar below the dialogs while the pop-up shows (the top bar's
// low layer). The home window answers that through TopLayerHook; without one (no home window, as
// in a test of the pop-up alone) the request is said in the log and nothing else happens.
// Main thread only.
#pragma once

#include <functional>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class HeroRewardsItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Hero/HeroRewardsDialog_HeroRewardsItem";

    HeroRewardsItem() : UIBaseView(kLayout) {}

    static const ViewBind<HeroRewardsItem> kBindings[4];

    // The home window's answer to "put the top bar at its high (true) or low (false) layer".
    static std::function<void(bool high)>& TopLayerHook();

    bool AutoShow() override { return false; }
    // Arguments: one ItemData {hero id, count}.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView(ItemData itemData);

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _num;
};

}  // namespace Hotfix
