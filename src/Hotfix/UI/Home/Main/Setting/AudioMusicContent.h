// The block of the three sound switches - music, sound effects, vibration - that the settings
// dialog and the battle's pause dialog both hold as a sub-view on a child of their own layout (the
// element "Common/SettingDialog_AudioMusicContent"). Each switch shows its "on" or "off" picture
// from the saved settings record; a tap flips the setting, saves the record and, for music and
// sound, gives the running players their volume at once (vibration is read at each vibration).
//
// What callers rely on: the block is rebuilt on every show of its holder; without a settings
// record (before the log-in) it shows both switches as they are and a tap changes nothing (logged).
// No timers, no observed events. Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class SettingData;
class SoundManager;

class AudioMusicContent : public UIBaseView {
public:
    static constexpr const char* kLayout = "Common/SettingDialog_AudioMusicContent";

    AudioMusicContent() : UIBaseView(kLayout) {}

    static const ViewBind<AudioMusicContent> kBindings[9];

    // Ignores its arguments and redraws the switches.
    void Refresh(const engine::Args& arg) override;
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    static ::Hotfix::SettingData* Settings();
    void UpdateView();
    // Flips one setting, saves the record, applies it to the running players, redraws.
    void Flip(bool ::Hotfix::SettingData::*setting, void (SoundManager::*apply)());

    engine::Ref<engine::Button> _btnMusic;
    engine::Ref<engine::GameObject> _musicOn;
    engine::Ref<engine::GameObject> _musicOff;
    engine::Ref<engine::Button> _btnSound;
    engine::Ref<engine::GameObject> _soundOn;
    engine::Ref<engine::GameObject> _soundOff;
    engine::Ref<engine::Button> _btnVibrate;
    engine::Ref<engine::GameObject> _vibrateOn;
    engine::Ref<engine::GameObject> _vibrateOff;
};

}  // namespace Hotfix
