// The side-bar reward of the mini-game host: 50 gems once a server day for a player who started
// the game from the host's side bar; any other player is sent to the side bar. The main page
// launches it with empty arguments. Not stacked.
//
// What callers rely on:
// - The view is the guard of the claim (the model grants whenever it is called): a claim is made
//   only while today's reward is not taken and the game was started from the side bar; a second
//   tap, or a tap after the server day's reward was taken, shows the tip and grants nothing.
// - The home top bar stays at its low layer (HostRewards).
// Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/IconRow.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class UserData;

class EntryRewardsDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/EntryRewardsDialog";

    EntryRewardsDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<EntryRewardsDialog> kBindings[4];

    static void Open();

    bool InStack() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    engine::Task<> UpdateView();
    void OnEntryClick();
    void OnRewardClick();

    const IconRow& Reward() const { return _icon; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RectTransform> _reward;
    engine::Ref<engine::Button> _btnReward;
    engine::Ref<engine::Button> _btnEntry;
    UserData* _userData = nullptr;
    IconRow _icon;
};

}  // namespace Hotfix
