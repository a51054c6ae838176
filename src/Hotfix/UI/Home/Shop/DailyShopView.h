// The daily shop, first section of the shop page: six cells built from a hidden template cell (the
// gem gift, then the day's five goods of the shop model), the countdown to the next server day and
// the re-roll of the goods for a rewarded advertisement.
//
// What callers rely on:
// - Every show and every "ShopEvent.DailyShopChange" rebuilds the six cells from scratch; a show
//   then asks the model for the day's roll (a new server day re-rolls the goods and raises the event,
//   which builds the cells once more) and for its red dot.
// - The countdown ticks every second from show to hide on the server clock: "Resets in:" and the
//   whole seconds to the next server day (24:00:00 while no server time is known). When a tick finds
//   that the server day has changed since the cells were built, it asks the model for the day's
//   roll once, so the new goods show without leaving the page and the countdown starts the new day;
//   it never shows a time below zero.
// - Hide runs the base hide (the listener ends), hides and drops every cell and removes the timer.
// - The re-roll is not limited; a failed or refused advertisement changes nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class DailyShopItem;

class DailyShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DailyShopView";
    static constexpr const char* kItemPath = "DailyShopItem";
    static constexpr const char* kRefreshSound = "ui/shop_refresh";
    static constexpr const char* kResetsIn = "Resets in:";
    static constexpr int32_t kCells = 6;

    DailyShopView();
    ~DailyShopView() override;

    static const ViewBind<DailyShopView> kBindings[3];
    static std::vector<BindingRow> LayoutRows();
    // The countdown text for a time on the shifted server clock.
    static std::string CountdownText(int64_t serverTimeMs);

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    void UpdateView();
    void OnRefreshClick();
    void AddRefreshTimer();
    void RemoveRefreshTimer();
    void HideAllItems();

    const std::vector<std::unique_ptr<DailyShopItem>>& Items() const { return _items; }
    uint32_t TimerKey() const { return _timerKey; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void DailyShopChange(const BaseEvent&);
    void Tick();

    engine::Ref<engine::TextGraphic> _refreshTime;
    engine::Ref<engine::Button> _btnRefresh;
    engine::Ref<engine::RectTransform> _content;
    DailyShopItem* _dailyShopItem = nullptr;
    std::vector<std::unique_ptr<DailyShopItem>> _items;
    uint32_t _timerKey = 0;
    int32_t _builtDay = 0;  // the server day the cells were last built on
};

}  // namespace Hotfix
