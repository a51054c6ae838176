/*
 * Shows the amounts of three items and animates their changes. Item model events arrive in the
 * small On...Event handlers, which unpack the payload and pass it on, and NumOf and IconOf turn an
 * item id into its text or icon. The UITextCounter on each text is shared state: InitView sets its
 * target, CountTo compares against that target, and Hide ends its running count. A show prepares
 * the layer, writes the counts and then starts the flights that were waiting.
 */
#include "Hotfix/UI/Home/HomeTopView.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/UI/Icon/ItemFly.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/Extensions/UITextCounter.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Canvas.h"

namespace Hotfix {

const ViewBind<HomeTopView> HomeTopView::kBindings[6] = {
    {"gold/gold_icon", &HomeTopView::_gold_icon},
    {"gold/gold_num", &HomeTopView::_gold_num},
    {"diamond/diamond_icon", &HomeTopView::_diamond_icon},
    {"diamond/diamond_num", &HomeTopView::_diamond_num},
    {"ticket/ticket_icon", &HomeTopView::_ticket_icon},
    {"ticket/ticket_num", &HomeTopView::_ticket_num},
};

namespace {

// Null until the item model exists and is initialized. InitView then writes 0, while the blink
// callback and the waiting flights are skipped.
ItemModel* Items() {
    ItemModel* items = ItemModel::Existing();
    return items && items->IsInitialized() ? items : nullptr;
}

}  // namespace

void HomeTopView::ParseComponent() {
    Bind(*this, kBindings);
    _canvas = FindOnSelf<engine::Canvas>();
}

// Returns the existing canvas or adds one as soon as the bar is active in the hierarchy. Before
// that the result may be null, and callers have to allow for it.
engine::Canvas* HomeTopView::Layer() {
    // Added once the bar is shown inside the window on its layer: a canvas switched on while its
    // element is not yet under the UI canvas is laid out as a root canvas (screen-sized) and
    // keeps that when it is parented.
    engine::GameObject* self = DisplayObject();
    if (!_canvas && self && self->ActiveInHierarchy()) {
        _canvas = self->AddComponent<engine::Canvas>();
        _canvas->SetSortingOrder(kBaseOrder);
        _canvas->SetOverrideSorting(false);
    }
    return _canvas.Get();
}

std::vector<EventObserver> HomeTopView::EventObservers() {
    ItemModel* items = &ItemModel::Instance();
    return {
        {items, ItemEvent::ItemChange, {this, &HomeTopView::OnItemChangeEvent}},
        {items, ItemEvent::TopItemBlink, {this, &HomeTopView::OnTopItemBlinkEvent}},
        {items, ItemEvent::ItemFly, {this, &HomeTopView::OnItemFlyEvent}},
    };
}

// By now the bar is shown, so Layer() can add its canvas. The counts are written before the
// flights start, so rewards fly towards up-to-date numbers.
void HomeTopView::Refresh(const engine::Args&) {
    Layer();
    InitView();
    // Flights raised while the bar was hidden land now.
    if (ItemModel* items = Items())
        for (const std::vector<ItemData>& flight : items->TakeWaitingFlights()) OnItemFly(flight);
}

void HomeTopView::Hide(bool hideSubView) {
    // Blinks, counts and flights end with the showing. Only a shown bar has any: a dispose at the
    // end of the program (the bar long hidden) touches nothing shared.
    if (IsShow()) {
        // Kill reports how many tweens it ended. Only an icon stopped in the middle of a blink
        // needs its look restored; the others are left alone.
        for (engine::RectTransform* icon : {_gold_icon.Get(), _diamond_icon.Get(), _ticket_icon.Get()})
            if (icon && engine::Tweens::Kill(icon) > 0) UIExtensions::ResetBink(icon);
        // A count stopped halfway leaves a partial number in the text; InitView overwrites it on
        // the next show.
        for (engine::TextGraphic* text : {_gold_num.Get(), _diamond_num.Get(), _ticket_num.Get()})
            if (auto* counter = text ? text->gameObject()->GetComponent<UITextCounter>() : nullptr) counter->running.Kill();
        ItemFly::Stop(RootRect());
    }
    // Comes last because the IsShow() test above has to see the state from before this hide.
    UIBaseView::Hide(hideSubView);
}

void HomeTopView::InitView() {
    ItemModel* items = Items();
    for (int32_t id : {ItemID::Gold, ItemID::Diamond, ItemID::Ticket}) {
        engine::TextGraphic* text = NumOf(id);
        if (!text) continue;
        const int32_t num = items ? items->GetItemNum(id) : 0;
        // The next count starts from what is written now, not from an older count.
        auto* counter = text->gameObject()->GetOrAddComponent<UITextCounter>();
        // A count still running would write over the text set below, so it is ended first.
        counter->running.Kill();
        // CountTo uses this as its baseline: with 100 stored here, a change to 150 counts up and a
        // change to 80 does not.
        counter->target = static_cast<float>(num);
        text->SetText(UIUtils::NormalizeInteger(num));
    }
}

// Compares with the stored target and not with the text, which may be partway through a count. A
// text without a counter starts from 0. When the amount does not grow, the plain number is written
// after the tween call, so it is the last thing this method puts in the text.
void HomeTopView::CountTo(engine::TextGraphic* text, int32_t num) {
    if (!text) return;
    const auto* counter = text->gameObject()->GetComponent<UITextCounter>();
    const bool grows = static_cast<float>(num) > (counter ? counter->target : 0.0f);
    UIExtensions::TweenTextNum(text, num, -1);
    if (!grows) text->SetText(std::to_string(num));
}

void HomeTopView::OnItemChangeEvent(const BaseEvent& evt) {
    if (const ItemData* item = evt.Payload<ItemData>()) OnItemChange(*item);
}

std::string HomeTopView::ShownCount(int32_t itemId) const {
    const engine::TextGraphic* text = NumOf(itemId);
    return text ? text->GetText() : std::string();
}

void HomeTopView::OnItemChange(const ItemData& item) { CountTo(NumOf(item.CId), item.Num); }

void HomeTopView::OnTopItemBlinkEvent(const BaseEvent& evt) {
    if (const int32_t* id = evt.Payload<int32_t>()) OnTopItemBlink(*id);
}

// Blinks the icon and leaves the count to the callback, which reads the amount at that moment, so
// changes made during the blink are included.
void HomeTopView::OnTopItemBlink(int32_t itemId) {
    engine::RectTransform* icon = IconOf(itemId);
    if (!icon) return;
    // Ends a blink already running on this icon, so repeated events do not pile up on it.
    engine::Tweens::Kill(icon);
    engine::Ref<engine::TextGraphic> text(NumOf(itemId));
    // The callback holds the life token, a reference to the text and the id, but not the bar
    // itself; CountTo is static, so none is needed.
    UIExtensions::DoBink(icon, [text, itemId, alive = Alive()] {
        if (alive.expired() || !text) return;
        if (ItemModel* items = Items()) CountTo(text.Get(), items->GetItemNum(itemId));
    });
}

void HomeTopView::OnItemFlyEvent(const BaseEvent& evt) {
    if (const auto* items = evt.Payload<std::vector<ItemData>>()) OnItemFly(*items);
}

void HomeTopView::OnItemFly(const std::vector<ItemData>& items) {
    engine::RectTransform* self = RootRect();
    if (!self) return;
    // The start offset follows from the bar's height on the screen: at a screen y of 1750 it is
    // -1750 / 3.5 = -500, below the bar.
    const engine::Vector2 screen = TransformUtility::UGUIWorldToScreenPoint(self->Position());
    engine::Fire(ItemFly::FlyItem(self, {0, -screen.y / kStartDivisor, 0}, items, nullptr, Alive()));
}

// Does nothing as long as Layer() has no canvas to give, so a call before the bar's first show is
// not remembered.
void HomeTopView::SetTopLayer(bool showTop) {
    engine::Canvas* canvas = Layer();
    if (!canvas) return;
    canvas->SetSortingOrder(showTop ? kTopOrder : kBaseOrder);
    // Lowered, the bar is drawn in the window's own place, under every dialog.
    canvas->SetOverrideSorting(showTop);
}

// The null for other ids is what keeps unrelated items out: CountTo and ShownCount both test for
// it.
engine::TextGraphic* HomeTopView::NumOf(int32_t itemId) const {
    switch (itemId) {
        case ItemID::Gold: return _gold_num.Get();
        case ItemID::Diamond: return _diamond_num.Get();
        case ItemID::Ticket: return _ticket_num.Get();
        default: return nullptr;
    }
}

// Has to cover the same ids as NumOf, since a blink uses the icon and the text of one item
// together.
engine::RectTransform* HomeTopView::IconOf(int32_t itemId) const {
    switch (itemId) {
        case ItemID::Gold: return _gold_icon.Get();
        case ItemID::Diamond: return _diamond_icon.Get();
        case ItemID::Ticket: return _ticket_icon.Get();
        default: return nullptr;
    }
}

// An icon that is not bound gives the zero vector, which a caller cannot tell from a real position
// at the origin.
engine::Vector3 HomeTopView::GetGoldIconPosition() const { return _gold_icon ? _gold_icon->Position() : engine::Vector3{}; }
engine::Vector3 HomeTopView::GetDiamondPosition() const { return _diamond_icon ? _diamond_icon->Position() : engine::Vector3{}; }
engine::Vector3 HomeTopView::GetTicketPosition() const { return _ticket_icon ? _ticket_icon->Position() : engine::Vector3{}; }

}  // namespace Hotfix
