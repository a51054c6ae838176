// The feed-subscription reward of the mini-game host: 30 gems once a server day for a player who
// has subscribed to the game's feed in the host; any other player is asked to subscribe. The main
// page launches it with empty arguments. Stacked.
//
// What callers rely on:
// - The view is the guard of the claim: a claim is made only while today's reward is not taken;
//   the grey claim button of a taken reward still takes taps, shows the tip and closes the dialog.
// - The claim and subscribe buttons follow the host's answer; an answer that comes after the
//   showing ended touches nothing, one that never comes leaves both hidden.
// - The home top bar stays at its low layer (HostRewards).
// Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class SubscribeDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/SubscribeDialog";

    SubscribeDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<SubscribeDialog> kBindings[3];

    static void Open();

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView(const BaseEvent& evt);
    void OnClaimClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Button> _btnSubscribe;
};

}  // namespace Hotfix
