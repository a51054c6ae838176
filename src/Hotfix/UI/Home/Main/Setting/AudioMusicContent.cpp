/*
 * Shows three on/off switches from the saved settings record and writes each tap back to it. The
 * three click handlers share Flip, which receives the field to change and, where one is needed,
 * the SoundManager method that applies it. The record is fetched anew each time and no copy is
 * kept, so the pictures follow whatever it holds at the moment of drawing.
 */
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/LocalData/Data/SettingData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Sound/SoundManager.h"

namespace Hotfix {

const ViewBind<AudioMusicContent> AudioMusicContent::kBindings[9] = {
    {"Music/btnMusic", &AudioMusicContent::_btnMusic},
    {"Music/btnMusic/musicOn", &AudioMusicContent::_musicOn},
    {"Music/btnMusic/musicOff", &AudioMusicContent::_musicOff},
    {"Audio/btnSound", &AudioMusicContent::_btnSound},
    {"Audio/btnSound/soundOn", &AudioMusicContent::_soundOn},
    {"Audio/btnSound/soundOff", &AudioMusicContent::_soundOff},
    {"Vibrate/btnVibrate", &AudioMusicContent::_btnVibrate},
    {"Vibrate/btnVibrate/VibrateOn", &AudioMusicContent::_vibrateOn},
    {"Vibrate/btnVibrate/VibrateOff", &AudioMusicContent::_vibrateOff},
};

namespace {

// Exactly one of the two pictures is active afterwards; either may be missing from a layout.
void ShowSwitch(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

}  // namespace

void AudioMusicContent::ParseComponent() { Bind(*this, kBindings); }

void AudioMusicContent::ParseComponentExt() {
    ListenButton(_btnMusic.Get(), [this] { OnMusicClick(); });
    ListenButton(_btnSound.Get(), [this] { OnSoundClick(); });
    ListenButton(_btnVibrate.Get(), [this] { OnVibrateClick(); });
}

void AudioMusicContent::Refresh(const engine::Args&) { UpdateView(); }

::Hotfix::SettingData* AudioMusicContent::Settings() {
    ::Hotfix::SettingData* settings = LocalDataManager::Instance().SettingData;
    if (!settings) BaseLib::Logger::LogError("AudioMusicContent => no settings record is loaded; the switches change nothing");
    return settings;
}

void AudioMusicContent::UpdateView() {
    // Read directly and not through Settings, so that a mere redraw without a record logs no
    // error.
    const ::Hotfix::SettingData* settings = LocalDataManager::Instance().SettingData;
    if (!settings) return;
    ShowSwitch(_musicOn, _musicOff, settings->OpenMusic);
    ShowSwitch(_soundOn, _soundOff, settings->OpenSound);
    ShowSwitch(_vibrateOn, _vibrateOff, settings->OpenVibrate);
}

// The order matters: apply receives no value, so the new setting must be in the record before it
// is called, and the redraw comes last to show the result. With OpenMusic true, a tap stores
// false, saves, calls ChangeMusicSetting and shows the "off" picture. A null apply skips that
// step.
void AudioMusicContent::Flip(bool ::Hotfix::SettingData::*setting, void (SoundManager::*apply)()) {
    ::Hotfix::SettingData* settings = Settings();
    if (!settings) return;
    settings->*setting = !(settings->*setting);
    settings->Save();
    if (apply) (SoundManager::Instance().*apply)();
    UpdateView();
}

void AudioMusicContent::OnMusicClick() { Flip(&::Hotfix::SettingData::OpenMusic, &SoundManager::ChangeMusicSetting); }

void AudioMusicContent::OnSoundClick() { Flip(&::Hotfix::SettingData::OpenSound, &SoundManager::ChangeSoundSetting); }

// Vibration is read at each vibration: nothing to apply.
void AudioMusicContent::OnVibrateClick() { Flip(&::Hotfix::SettingData::OpenVibrate, nullptr); }

}  // namespace Hotfix
