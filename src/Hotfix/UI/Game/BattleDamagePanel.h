// The battle window's damage panel: a floating number at the screen position of every damage or
// heal the battle reports ("DamageEvent.NotifyDamage" of the battle run), and the root rectangle
// the battle hangs its hit-point bars under. Bound to the battle window's child
// "SafeArea/center/BattleDamagePanel" (children "DamageText", the hidden template number, and
// "Damage", the parent of every live number).
//
// What callers rely on:
// - Numbers are pooled: a number is made only when a hit arrives and every number is live; a
//   finished number goes back to the free queue and is reused. A number is in the queue or in the
//   live list, never in both and never twice. Numbers are never destroyed while the panel lives.
// - The panel owns each report it shows and gives it back to the battle's pool when its number
//   ends, or when the panel refreshes, hides or is disposed; a hit it cannot show (no report, no UI
//   camera) is given back at once.
// - Hits are observed only while the panel is shown, on the battle run that exists at the show. Refresh and Hide return every live number to
//   the queue and stop its animation, so no callback of an earlier showing fires later.
// Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Game/DamageText.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class BattleDamagePanel : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_BattleDamagePanel";

    BattleDamagePanel() : UIBaseView(kLayout) {}

    static const ViewBind<BattleDamagePanel> kBindings[2];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;
    std::vector<EventObserver> EventObservers() override;

    // Every live number, last first, hidden and queued; its animation stopped and its report given back.
    void Clear();

    // ---- for the screen's tests and pictures
    size_t LiveCount() const { return _damageTextList.size(); }
    size_t FreeCount() const { return _damageTextQueue.size(); }
    size_t CreatedCount() const { return _numbers.size(); }
    const std::vector<DamageText*>& LiveNumbers() const { return _damageTextList; }
    engine::RectTransform* DamageRoot() const { return _damage.Get(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnNotifyDamage(const BaseEvent& evt);
    DamageText* TakeNumber();
    void Collect(DamageText* text);
    void Queue(DamageText* text);

    engine::Ref<engine::GameObject> _damageTextElement;
    DamageText* _damageText = nullptr;  // the template, owned as a sub-view
    engine::Ref<engine::RectTransform> _damage;
    std::deque<DamageText*> _damageTextQueue;
    std::vector<DamageText*> _damageTextList;
    std::vector<std::unique_ptr<DamageText>> _numbers;  // every number made, owned here
    engine::Args _showArgs;                             // reused: a hit allocates no argument array
};

}  // namespace Hotfix
