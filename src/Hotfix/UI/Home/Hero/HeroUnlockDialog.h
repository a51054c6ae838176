// The pop-up of a hero that has just become available: its figure appears, its name and text
// show, and either a close button (the hero's first shard has arrived) or the rescue offer (a
// rewarded advertisement that claims the top chapter's box, or giving the offer up). Not stacked:
// it shows beside the other dialogs.
//
// What callers rely on:
// - Launched with [hero id, offer rescue]; the close callback runs once, when the dialog is gone.
// - A rescue advertisement that fails or is closed leaves the offer open and changes nothing.
// - Closed while its figure still plays "appear", it skips the final "idle".
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class HeroUnlockDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Hero/HeroUnlockDialog";

    HeroUnlockDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<HeroUnlockDialog> kBindings[7];

    bool InStack() override { return false; }
    bool ShowAni() override { return false; }
    // Arguments: boxed int32_t hero id, boxed bool offer rescue.
    void Refresh(const engine::Args& arg) override;
    void SetCloseCallback(std::function<void()> action) { _closeCallback = std::move(action); }
    engine::Task<> UpdateView();
    void OnRescueClick();

    int32_t HeroId() const { return _heroId; }
    bool HasRescue() const { return _hasRescue; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _resuce;
    engine::Ref<engine::Button> _btnRescue;
    engine::Ref<engine::Button> _btnGiveUp;
    int32_t _heroId = 0;
    bool _hasRescue = false;
    std::function<void()> _closeCallback;
    bool _hasDestroy = false;
};

}  // namespace Hotfix
