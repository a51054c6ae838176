/*
 * Takes one audio source through loading, an optional delay, playback and stopping. PlaySound
 * starts a coroutine that waits for the clip, sets clip, loop and volume on the source, then
 * starts it directly or through a timer. OnUpdate notices when a one-shot has ended and asks the
 * manager to stop it by id instead of stopping itself, so the manager's records follow. The source
 * can be gone at any of these points, so it is fetched afresh and checked for null before use.
 */
#include "Hotfix/Sound/SoundPlayer.h"

#include <cmath>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Sound/SoundClipAsset.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/Core/GameObject.h"
#include "engine/FrameLoop/Application.h"

namespace Hotfix {

SoundPlayer::SoundPlayer(engine::AudioSource* source) : _source(source) {}

SoundPlayer::~SoundPlayer() { Dispose(); }

engine::GameObject* SoundPlayer::Node() const {
    engine::AudioSource* s = _source.Get();
    return s ? s->gameObject() : nullptr;
}

void SoundPlayer::PlaySound(const std::string& name, bool isMusic, bool blLoop, float vol, float delayTime) {
    SoundName = name;
    _isMusic = isMusic;
    if (engine::AudioSource* s = _source.Get(); s && s->IsPlaying()) s->Stop();
    _isLoop = blLoop;
    if (engine::GameObject* node = Node()) node->SetName("s_" + name);
    // Renewing first drops a load still under way for the previous sound, which could otherwise
    // set its clip after this one.
    m_load.Renew();
    m_load.Run(LoadAndPlay(name, vol, delayTime));
}

// The name is taken by value because the coroutine outlives the call that started it, and with it
// the caller's string.
engine::Task<> SoundPlayer::LoadAndPlay(std::string name, float vol, float delayTime) {
    const std::string path = BaseLib::ResPathUtils::GetSoundPath(name);
    std::shared_ptr<SoundClipAsset> clip = co_await BaseLib::ResourceManager::LoadAssetAsync<SoundClipAsset>(path);
    // The source keeps the clip itself; the load's hold on the content is given back at once.
    if (clip) BaseLib::ResourceManager::UnloadRes(path, false);
    engine::AudioSource* source = _source.Get();
    if (!source || !source->gameObject()->ActiveInHierarchy()) {
        // It could never start: end it now, so that its row's limit slot is free again.
        SoundManager::Instance().StopSound(SoundPlayerId, _isMusic);
        co_return;
    }
    // A load cut short by the application's end is no missing sound.
    if (!clip && engine::Application::IsQuitting()) co_return;
    if (!clip) BaseLib::Logger::LogWarning("SoundPlayer.PlaySound() => 加载音频文件失败，name:" + name);
    source->SetClip(clip ? clip->Clip() : nullptr);
    source->SetLoop(_isLoop);
    const SoundManager& manager = SoundManager::Instance();
    // With its setting off a sound still runs, at volume 0, so it takes a player and ends like an
    // audible one.
    source->SetVolume((_isMusic ? manager.OpenMusic() : manager.OpenSound()) ? vol : 0);
    if (std::fabs(delayTime) < 0.00001f) {
        StartPlayback();
    } else {
        StartDelay(delayTime);
    }
}

void SoundPlayer::StartPlayback() {
    // Enabled turns true only here, since OnUpdate would take a one-shot that is still loading or
    // waiting for an ended one. It is set even without a clip: a one-shot whose load failed then
    // counts as ended and goes back through the manager.
    Enabled = true;
    if (engine::AudioSource* s = _source.Get(); s && s->Clip()) s->Play();
}

void SoundPlayer::StartDelay(float delay) {
    RemoveDelayTimer();
    // Seconds become whole milliseconds: a delay of 0.25 gives 250. The callback clears the key
    // first, because a timer that has fired must not be deleted later by RemoveDelayTimer.
    _delayTimerKey = BaseLib::TimerHeap::AddTimer(static_cast<uint32_t>(delay * 1000), 0, [this] {
        _delayTimerKey = 0;
        StartPlayback();
    });
}

void SoundPlayer::RemoveDelayTimer() {
    if (_delayTimerKey == 0) return;
    BaseLib::TimerHeap::DelTimer(_delayTimerKey);
    _delayTimerKey = 0;
}

void SoundPlayer::SetVolume(float value) {
    if (engine::AudioSource* s = _source.Get()) s->SetVolume(value);
}

void SoundPlayer::StopSound() {
    RemoveDelayTimer();
    m_load.Renew();  // a clip still loading never reaches this player again
    if (engine::AudioSource* s = _source.Get()) {
        s->Stop();
        s->SetClip(std::shared_ptr<const engine::AudioClip>());
        s->SetLoop(false);
    }
    _isLoop = false;
    Enabled = false;
}

void SoundPlayer::OnUpdate(float) {
    engine::AudioSource* s = _source.Get();
    // A looping sound does not end by itself, even when its source is gone; it runs until someone
    // stops it.
    if (!_isLoop && (!s || !s->IsPlaying())) SoundManager::Instance().StopSound(SoundPlayerId, _isMusic);
}

void SoundPlayer::Dispose() {
    // The destructor calls this again after an explicit Dispose, so the second call must do
    // nothing. The load and the timer both refer to this object and have to end before it does.
    if (_disposed) return;
    _disposed = true;
    m_load.Cancel();
    _source.Reset();
    RemoveDelayTimer();
}

}  // namespace Hotfix
