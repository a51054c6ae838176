// The offer to go on when the last hero of the column has died (layout "Game/ReviveDialog"),
// launched by the battle run 1 s after it paused for it, once per battle. The first time in the
// player's life the revive is free behind the guide button; afterwards it costs a rewarded
// advertisement, and the quit button ends the battle as lost (the fail dialog follows).
//
// What callers rely on:
// - The dialog holds the run paused (GameModel::Hold) from its show to its close; covered by a
//   newer stacked dialog it keeps holding.
// - The battle never stays paused without an answer: a dialog closed without one (CloseAll, a
//   stage change) ends the battle as lost on the next frame, as quitting does, when the run is
//   still there and unsettled.
// - Each answer is taken once: a second tap while the dialog closes does nothing.
// Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class ReviveDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Game/ReviveDialog";

    ReviveDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<ReviveDialog> kBindings[6];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void OnQuitClick();
    void OnAdsClick();
    void OnGuideClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();
    bool Answered() const { return m_answered || IsClosing() || IsClosed(); }

    engine::Ref<engine::Button> _btnAds;
    engine::Ref<engine::Button> _btnGuide;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::TextGraphic> _progressLevel;
    engine::Ref<engine::Button> _btnQuit;
    bool m_answered = false;
};

}  // namespace Hotfix
