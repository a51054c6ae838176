// The battle's pause dialog (layout "Game/GamePauseDialog"), opened by the battle window's pause
// button: it holds the run paused while it is up (GameModel::Hold), carries the music, sound and
// vibration switches (AudioMusicContent, a sub-view on its child "SafeArea/Content/AudioMusicContent")
// (the block binds and works its switches itself) and lets the player go on or give the battle up (the fail dialog follows, with half rewards for
// the monsters killed so far). Not stacked: it shows beside any stacked dialog and hides none.
//
// What callers rely on: every hide releases its hold - a run paused by someone else stays paused;
// quitting releases it, then the defeat pauses the run for its settlement. Quit is taken once.
// Main thread only.
#pragma once

#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class AudioMusicContent;

class GamePauseDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Game/GamePauseDialog";
    static constexpr const char* kAudioPath = "SafeArea/Content/AudioMusicContent";

    GamePauseDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<GamePauseDialog> kBindings[4];
    // Its rows and the switch block's under "SafeArea/Content/AudioMusicContent", for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    bool InStack() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void OnQuitClick();
    AudioMusicContent* Audio() const { return _audioMusic; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RectTransform> _audioMusicContent;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::Button> _btnQuit;
    AudioMusicContent* _audioMusic = nullptr;
    bool m_quit = false;
};

}  // namespace Hotfix
