// The bar of counters across the top of the home window: gold (1), gems (2, "diamond" in the
// layout) and tickets (3). It counts up when an amount grows, is the landing place of the rewards
// that fly from a closed rewards or end-of-battle dialog, and can be lifted above the dialogs so
// that the player sees the amounts while spending them. Bound to the home window's child
// "SafeArea/top/HomeTopView"; not shown with the window (AutoShow false): the window's tab switch
// shows it.
//
// What callers rely on:
// - Counts are written on every show; while shown, a change of item 1, 2 or 3 counts the text up
//   over 0.4 s (through UIUtils::NormalizeInteger) when it grows and writes the plain number at
//   once when it does not. Any other item leaves the bar as it is.
// - Flights ("ItemEvent.ItemFly") fly gold, gems and tickets to the counters while the bar is
//   shown; a flight raised while it was hidden (a battle's end dialog raises its flight before the
//   home window is back) is taken from the item model and flown on the next show. A hide ends the
//   flights in the air.
// - SetTopLayer(true) draws the bar above the dialogs (sort order 99); false puts it back in the
//   window's own place under them (sort order 1).
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"

namespace engine {
class Canvas;
}

namespace Hotfix {

class HomeTopView : public UIBaseView {
public:
    static constexpr const char* kName = "HomeWindow_HomeTopView";
    static constexpr int kTopOrder = 99;
    static constexpr int kBaseOrder = 1;
    static constexpr float kStartDivisor = 3.5f;

    HomeTopView() : UIBaseView(kName) {}

    static const ViewBind<HomeTopView> kBindings[6];

    bool AutoShow() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void InitView();
    void SetTopLayer(bool showTop);
    // The world points of the three icons.
    engine::Vector3 GetGoldIconPosition() const;
    engine::Vector3 GetDiamondPosition() const;
    engine::Vector3 GetTicketPosition() const;
    engine::Vector3 GoldIconPosition() const { return GetGoldIconPosition(); }
    // The count written for item 1, 2 or 3 now ("" for another item or before the layout).
    std::string ShownCount(int32_t itemId) const;

    void OnItemChange(const ItemData& item);
    void OnTopItemBlink(int32_t itemId);
    void OnItemFly(const std::vector<ItemData>& items);

protected:
    void ParseComponent() override;

private:
    void OnItemChangeEvent(const BaseEvent& evt);
    void OnTopItemBlinkEvent(const BaseEvent& evt);
    void OnItemFlyEvent(const BaseEvent& evt);
    // The bar's drawing layer (made on its first show), or nullptr before it.
    engine::Canvas* Layer();
    engine::TextGraphic* NumOf(int32_t itemId) const;
    engine::RectTransform* IconOf(int32_t itemId) const;
    // Counts the text to `num`: up over 0.4 s when it grows, the plain number at once otherwise.
    static void CountTo(engine::TextGraphic* text, int32_t num);

    engine::Ref<engine::RectTransform> _gold_icon;
    engine::Ref<engine::TextGraphic> _gold_num;
    engine::Ref<engine::RectTransform> _diamond_icon;
    engine::Ref<engine::TextGraphic> _diamond_num;
    engine::Ref<engine::RectTransform> _ticket_icon;
    engine::Ref<engine::TextGraphic> _ticket_num;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Hotfix
