#include "Hotfix/UI/Game/GamePauseDialog.h"

#include <memory>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"

namespace Hotfix {

const ViewBind<GamePauseDialog> GamePauseDialog::kBindings[13] = {
    {"SafeArea/Content/btnClose", &GamePauseDialog::_btnClose},
    {"SafeArea/Content/AudioMusicContent", &GamePauseDialog::_audioMusicContent},
    {"SafeArea/Content/AudioMusicContent/Music/btnMusic", &GamePauseDialog::_btnMusic},
    {"SafeArea/Content/AudioMusicContent/Music/btnMusic/musicOn", &GamePauseDialog::_musicOn},
    {"SafeArea/Content/AudioMusicContent/Music/btnMusic/musicOff", &GamePauseDialog::_musicOff},
    {"SafeArea/Content/AudioMusicContent/Audio/btnSound", &GamePauseDialog::_btnSound},
    {"SafeArea/Content/AudioMusicContent/Audio/btnSound/soundOn", &GamePauseDialog::_soundOn},
    {"SafeArea/Content/AudioMusicContent/Audio/btnSound/soundOff", &GamePauseDialog::_soundOff},
    {"SafeArea/Content/AudioMusicContent/Vibrate/btnVibrate", &GamePauseDialog::_btnVibrate},
    {"SafeArea/Content/AudioMusicContent/Vibrate/btnVibrate/VibrateOn", &GamePauseDialog::_vibrateOn},
    {"SafeArea/Content/AudioMusicContent/Vibrate/btnVibrate/VibrateOff", &GamePauseDialog::_vibrateOff},
    {"SafeArea/Content/btnContinue", &GamePauseDialog::_btnContinue},
    {"SafeArea/Content/btnQuit", &GamePauseDialog::_btnQuit},
};

void GamePauseDialog::ParseComponent() {
    Bind(*this, kBindings);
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
    if (m_quit || IsClosing() || IsClosed()) return;
    m_quit = true;
    DoCloseAlert();  // its hide releases the hold
    if (GameModel* run = GameModel::Running()) run->GameFail(true, true);
}

void GamePauseDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    if (GameModel* run = GameModel::Existing()) run->Release(this);
}

}  // namespace Hotfix
