/*
 * Runs the buttons, draws and redraws shared by the boxes, while a Rules table supplies the key,
 * price, offer test and model call. Each redraw reads the item counts and the offer afresh,
 * restarts the timer and then loads the pictures asynchronously. The token in _drawing ties those
 * loads to the latest redraw: replacing or dropping it expires the weak pointer held by an older
 * one.
 */
#include "Hotfix/UI/Home/Shop/ShopBox.h"

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

namespace {
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
}  // namespace

const ViewBind<ShopBox> ShopBox::kBindings[10] = {
    {"freeTime", &ShopBox::_freeTime},
    {"btnFree", &ShopBox::_btnFree},
    {"btnSmall", &ShopBox::_btnSmall},
    {"btnSmall/smallValue", &ShopBox::_smallValue},
    {"btnSmall/smallIcon", &ShopBox::_smallIcon},
    {"btnSmall/smallRed", &ShopBox::_smallRed},
    {"btnBig", &ShopBox::_btnBig},
    {"btnBig/bigValue", &ShopBox::_bigValue},
    {"btnBig/bigIcon", &ShopBox::_bigIcon},
    {"btnBig/bigRed", &ShopBox::_bigRed},
};

// The timer's callback captures this and must end with the box.
ShopBox::~ShopBox() { RemoveTimer(); }

void ShopBox::ParseComponent() { Bind(*this, kBindings); }

void ShopBox::ParseComponentExt() {
    ListenButton(_btnFree.Get(), [this] { FreeDraw(); });
    // Both paid buttons run the same draw; they differ only in which layout shows them.
    ListenButton(_btnSmall.Get(), [this] { Draw(); });
    ListenButton(_btnBig.Get(), [this] { Draw(); });
}

std::vector<EventObserver> ShopBox::EventObservers() {
    return {EventObserver(&ItemModel::Instance(), ItemEvent::ItemChange, EventListener(this, &ShopBox::ItemChange))};
}

void ShopBox::Refresh(const engine::Args& arg) {
    (void)arg;
    UpdateView();
}

void ShopBox::Hide(bool hideSubView) {
    // Dropping the token expires the weak pointer that pending picture loads hold, so they no
    // longer count as current.
    _drawing.reset();
    UIBaseView::Hide(hideSubView);
    RemoveTimer();
}

void ShopBox::SetFreeTime(const std::string& text) {
    if (_freeTime) _freeTime->SetText(text);
}

void ShopBox::UpdateView() {
    // A new token replaces the last one, so an older redraw still loading cannot count as the
    // current one.
    _drawing = std::make_shared<int>(0);
    engine::Fire(UpdateViewAsync(_drawing));
}

engine::Task<> ShopBox::UpdateViewAsync(std::weak_ptr<void> drawing) {
    // Read once, so the buttons and ShowsFree agree within a redraw.
    const bool free = _rules.freeNow();
    // Must be set before Tick below, which may compare it with the offer and start another redraw.
    _shownFree = free;
    ShowElement(_btnFree, free);
    ShowElement(_btnSmall, free);
    ShowElement(_btnBig, !free);
    AddTimer();
    Tick();  // the countdown is right from the first frame
    ItemModel& items = ItemModel::Instance();
    const int32_t keys = items.GetItemNum(_rules.keyItem);
    const int32_t price = _rules.gemPrice();
    // With 3 keys both buttons read "3" in white. With no key and a price of 300 they read "300",
    // white from 300 gems upwards and red at 299.
    const std::string value = std::to_string(keys > 0 ? keys : price);
    const engine::Color colour = keys > 0 || items.GetItemNum(ItemID::Diamond) >= price ? kWhite : kRed;
    for (const engine::Ref<engine::TextGraphic>* text : {&_smallValue, &_bigValue}) {
        if (!*text) continue;
        (*text)->SetText(value);
        (*text)->SetColor(colour);
    }
    ShowElement(_smallRed, keys > 0);
    ShowElement(_bigRed, keys > 0);
    const std::string sprite = keys > 0 ? _rules.keySprite : kGemSprite;
    // A false result ends this redraw before the big picture is requested.
    if (!co_await SpriteInto(_smallIcon, "Icon", sprite, true, drawing)) co_return;
    co_await SpriteInto(_bigIcon, "Icon", sprite, true, drawing);
}

bool ShopBox::Draw() {
    ItemModel& items = ItemModel::Instance();
    // A key is preferred whenever one is held, even if the gems would suffice.
    int32_t costItem = _rules.keyItem;
    int32_t cost = 1;
    if (items.GetItemNum(_rules.keyItem) < 1) {
        costItem = ItemID::Diamond;
        cost = _rules.gemPrice();
        // A price of 0 passes this test with any gem count, which is why the price itself is
        // checked next.
        if (items.GetItemNum(ItemID::Diamond) < cost) {
            TipWindow::AddTips(kNoGemsTip);
            return false;
        }
        // A box whose price the constants lack is not given away.
        if (cost <= 0) {
            BaseLib::Logger::LogError("ShopBox.Draw() => " + UIName() + " has no gem price in the constants; nothing is drawn");
            return false;
        }
    }
    // A refused spend draws nothing.
    if (!items.UseItem(_rules.placement, costItem, cost, true)) return false;
    // The second argument tells the model whether a key paid; it is false for gems.
    _rules.draw(false, costItem != ItemID::Diamond);
    UpdateView();
    return true;
}

void ShopBox::FreeDraw() {
    // The callback uses the rules without going through this, so a finished advertisement can
    // still draw after the box view has gone. That requires the Rules object to outlive the view,
    // as the static GoldShopBox::kRules does.
    const Rules& rules = _rules;
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(rules.placement),
                                       [this, &rules, alive = Alive()] {
                                           // Tested again: the draw may have been taken meanwhile.
                                           if (!rules.freeNow()) {
                                               BaseLib::Logger::LogWarning(std::string("ShopBox.FreeDraw() => the advertisement draw of ") +
                                                                           rules.layout + " is not offered any more; nothing is drawn");
                                           } else {
                                               rules.draw(true, false);
                                           }
                                           // Runs after both outcomes, since a refused draw also
                                           // means the buttons may be outdated.
                                           if (!alive.expired()) UpdateView();
                                       },
                                       {});
}

void ShopBox::AddTimer() {
    // Each redraw comes through here, so the old timer has to go first or the ticks would pile up.
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, 1000, [this] { Tick(); });
}

void ShopBox::RemoveTimer() {
    if (_timerKey != 0) BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

}  // namespace Hotfix
