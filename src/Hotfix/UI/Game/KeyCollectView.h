// The season-pass key counter of the battle window's top bar: shows the keys collected in this
// battle (GameModel::KeyCollectNum) and flies a key icon from each dying monster that drops one
// ("GameEvent.FlyKeyCollect") to the counter; the key counts (GameModel::CollectKey) only when
// its icon lands. Bound to the battle window's child "SafeArea/top/KeyCollectView" (children
// "icon", the key icon and landing point, and "num", the count).
//
// What callers rely on:
// - Flights are observed while shown, on the battle run that exists at the show.
// - Not shown with its parent (AutoShow false): the battle window shows it while the season pass
//   is open and hides it otherwise.
// - A flight lasts min(distance / 700, 1.2) s of scaled game time. A flight still in the air when
//   the view hides is dropped: its icon goes, its key does not count.
// - The run credits a key at once itself unless the screens take over the key's flight
//   (GameScreens::FlyKey); whoever installs this view installs that slot, or a key counts twice.
// Main thread only.
#pragma once

#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class KeyCollectView : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_KeyCollectView";
    static constexpr float kFlightSpeed = 700;
    static constexpr float kMaxFlightTime = 1.2f;

    KeyCollectView() : UIBaseView(kLayout) {}

    static const ViewBind<KeyCollectView> kBindings[2];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    std::vector<EventObserver> EventObservers() override;

    void UpdateView();
    void OnFlyKeyCollect(engine::Vector3 position);

    // Keys in the air (for the screen's tests).
    size_t FlyingCount() const { return _flying.size(); }

protected:
    void ParseComponent() override { Bind(*this, kBindings); }

private:
    void OnFlyKeyEvent(const BaseEvent& evt);
    void Land(engine::GameObject* key);

    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::TextGraphic> _num;
    std::vector<engine::Ref<engine::GameObject>> _flying;
};

}  // namespace Hotfix
