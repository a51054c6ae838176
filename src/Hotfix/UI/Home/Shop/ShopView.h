// The shop tab of the home window: one scrolling page of four sections, each a sub-view bound to
// its child of the page's layout: the daily shop (DailyShopView), the box shop (BoxShopView), the
// stage shop (StageShopView) and the gem shop, gold for gems or advertisements (DiamondShopView).
// The home window makes the page (Create, or SetDisplayObject on its "Shop/ShopView" element) and
// shows and hides it with the tab.
//
// What callers rely on:
// - Showing the page shows the four sections, last in the list first (gem shop, stage shop, box
//   shop, then the daily shop, whose show starts a new server day in the shop model); hiding it
//   hides them, and every timer, listener and pending picture load of the sections ends there.
// - Everything shown is read from the shop and item models; the page holds no state of its own.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class BoxShopView;
class DailyShopView;
class DiamondShopView;
class StageShopView;

class ShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView";
    static constexpr const char* kContentPath = "SafeArea/ScrollView/Viewport/Content";
    static constexpr const char* kDailyPath = "SafeArea/ScrollView/Viewport/Content/DailyShopView";
    static constexpr const char* kBoxPath = "SafeArea/ScrollView/Viewport/Content/BoxShopView";
    static constexpr const char* kStagePath = "SafeArea/ScrollView/Viewport/Content/StageShopView";
    static constexpr const char* kDiamondPath = "SafeArea/ScrollView/Viewport/Content/DiamondShopView";

    ShopView();
    ~ShopView() override;

    static const ViewBind<ShopView> kBindings[1];
    // Every row the layout must carry (the page's and its sections'), for the layout walk.
    static std::vector<BindingRow> LayoutRows();
    // The page made from its layout under `parent`, not yet shown; nullptr when the layout cannot be
    // made or the parent went away meanwhile.
    static engine::Task<std::unique_ptr<ShopView>> Create(engine::RectTransform* parent);
    // The shop page that is shown, or nullptr.
    static ShopView* Shown();

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    engine::RectTransform* Content() const { return _content.Get(); }
    DailyShopView* Daily() const { return _dailyShopView; }
    BoxShopView* Boxes() const { return _boxShopView; }
    StageShopView* Stage() const { return _stageShopView; }
    DiamondShopView* Diamond() const { return _diamondShopView; }

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::RectTransform> _content;
    DailyShopView* _dailyShopView = nullptr;
    BoxShopView* _boxShopView = nullptr;
    StageShopView* _stageShopView = nullptr;
    DiamondShopView* _diamondShopView = nullptr;
};

}  // namespace Hotfix
