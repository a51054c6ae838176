/*
 * Pauses the battle for as long as the dialog is up. Refresh takes a hold on the run under this
 * dialog's own pointer, and Hide gives back the hold under that same pointer. Both plain buttons
 * just close; quitting closes first and then reports the defeat.
 */
#include "Hotfix/UI/Game/GamePauseDialog.h"

#include <memory>
#include <string>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"

namespace Hotfix {

const ViewBind<GamePauseDialog> GamePauseDialog::kBindings[4] = {
    {"SafeArea/Content/btnClose", &GamePauseDialog::_btnClose},
    {"SafeArea/Content/AudioMusicContent", &GamePauseDialog::_audioMusicContent},
    {"SafeArea/Content/btnContinue", &GamePauseDialog::_btnContinue},
    {"SafeArea/Content/btnQuit", &GamePauseDialog::_btnQuit},
};

std::vector<BindingRow> GamePauseDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& row : RowsOf(AudioMusicContent::kBindings)) rows.push_back({std::string(kAudioPath) + "/" + row.path, row.kind});
    return rows;
}

void GamePauseDialog::ParseComponent() {
    Bind(*this, kBindings);
    // Without the block's node no sub-view is made, and Audio() stays null.
    if (_audioMusicContent) {
        _audioMusic = AddSubView(std::make_unique<AudioMusicContent>());
        if (_audioMusic) _audioMusic->SetDisplayObject(_audioMusicContent->gameObject());
    }
}

void GamePauseDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnContinue.Get(), [this] { CloseAlert(); });
    ListenButton(_btnQuit.Get(), [this] { OnQuitClick(); });
}

void GamePauseDialog::Refresh(const engine::Args&) {
    if (GameModel* run = GameModel::Running()) run->Hold(this);
}

void GamePauseDialog::OnQuitClick() {
    // m_quit is not reset, so one dialog object quits at most once; GameWindow creates a new one
    // per opening.
    if (m_quit || IsClosing() || IsClosed()) return;
    m_quit = true;
    DoCloseAlert();  // its hide releases the hold
    if (GameModel* run = GameModel::Running()) run->GameFail(true, true);
}

void GamePauseDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    // Existing(), unlike the Running() used in Refresh, keeps the release independent of the run
    // still counting as running.
    if (GameModel* run = GameModel::Existing()) run->Release(this);
}

}  // namespace Hotfix
