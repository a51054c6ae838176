// An equipment box of the box shop; SliverShopBox and GoldShopBox are this view with their own
// rules (Rules: the key, the prices, the placement, the model's draw and when the advertisement draw
// is offered) and their own countdown text.
//
// Buttons: while the advertisement draw is offered, the free button and beside it the small paid
// button; otherwise the big paid button alone. Both paid buttons show the keys held (key picture,
// white) or, without a key, the gem price (gem picture, white when affordable, red otherwise), and
// a red dot while a key is held.
//
// What callers rely on:
// - The paid draw spends one key when one is held, else the gem price; too few gems is the tip
//   "Not enough Gems" and nothing changes, a spend the item model refuses draws nothing, and a box
//   without a gem price set is never drawn for gems. The model's draw then opens the box.
// - The advertisement draw is guarded here, since the model draws on every call: the rule is tested
//   again when the advertisement ends, so two advertisements started together open one box. A
//   watched advertisement that the rule still allows opens the box even when the box view has gone.
// - Every redraw (show, any "ItemEvent.ItemChange", a draw) restarts the 1-second countdown; hide
//   removes it and ends pending picture loads. When a tick finds the advertisement draw offered while
//   the buttons still say otherwise, the box redraws once.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class ShopBox : public UIBaseView {
public:
    static constexpr const char* kNoGemsTip = "Not enough Gems";
    static constexpr const char* kGemSprite = "UI_icon_zanshi";

    struct Rules {
        const char* layout;
        int32_t keyItem;
        const char* keySprite;  // in the atlas "Icon"
        ItemModel::ItemPlacement placement;
        int32_t (*gemPrice)();
        bool (*freeNow)();                           // the advertisement draw is offered
        void (*draw)(bool isFree, bool isKey);       // the model's draw
    };

    ~ShopBox() override;

    static const ViewBind<ShopBox> kBindings[10];

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    // Starts a redraw (not awaited).
    void UpdateView();
    // The paid draw; false when nothing was drawn.
    bool Draw();
    void FreeDraw();
    void AddTimer();
    void RemoveTimer();

    const Rules& GetRules() const { return _rules; }
    uint32_t TimerKey() const { return _timerKey; }
    // The advertisement draw as the buttons show it.
    bool ShowsFree() const { return _shownFree; }

protected:
    explicit ShopBox(const Rules& rules) : UIBaseView(rules.layout), _rules(rules) {}

    void ParseComponent() override;
    void ParseComponentExt() override;
    // One second of the countdown: writes _freeTime and, where the box's rule says so, redraws.
    virtual void Tick() = 0;
    void SetFreeTime(const std::string& text);

private:
    engine::Task<> UpdateViewAsync(std::weak_ptr<void> drawing);
    void ItemChange(const BaseEvent&) { UpdateView(); }

    const Rules& _rules;
    engine::Ref<engine::TextGraphic> _freeTime;
    engine::Ref<engine::Button> _btnFree;
    engine::Ref<engine::Button> _btnSmall;
    engine::Ref<engine::TextGraphic> _smallValue;
    engine::Ref<engine::Image> _smallIcon;
    engine::Ref<engine::GameObject> _smallRed;
    engine::Ref<engine::Button> _btnBig;
    engine::Ref<engine::TextGraphic> _bigValue;
    engine::Ref<engine::Image> _bigIcon;
    engine::Ref<engine::GameObject> _bigRed;
    uint32_t _timerKey = 0;
    bool _shownFree = false;
    std::shared_ptr<int> _drawing;  // the current redraw's token
};

}  // namespace Hotfix
