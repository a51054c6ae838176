// One sound playing on a pooled scene object with an audio source. The sound manager hands players
// out and takes them back; a player is idle (in the pool), then running: loading its clip or
// waiting its delay with Enabled false, then playing with Enabled true.
//
// Stopping a player ends its clip load and its delay, so a player reused for another sound is never
// reached by the earlier one. A player whose object is inactive when its clip arrives ends at once
// through the manager, which frees its row's limit slot. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Hotfix/Sound/SoundVolRow.h"
#include "Hotfix/Stage/UpdateBase.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Object.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"

namespace engine {
class GameObject;
}

namespace Hotfix {

class SoundPlayer : public UpdateBase {
public:
    explicit SoundPlayer(engine::AudioSource* source);
    ~SoundPlayer() override;

    // Starts the clip load (and the delay); returns at once.
    void PlaySound(const std::string& name, bool isMusic, bool blLoop, float vol, float delayTime);
    void StartDelay(float delay);
    void RemoveDelayTimer();
    void SetVolume(float value);
    void StopSound();
    void Dispose();

    engine::GameObject* Node() const;
    engine::AudioSource* Source() const { return _source.Get(); }
    bool IsMusic() const { return _isMusic; }

    int64_t SoundPlayerId = 0;
    std::string SoundName;
    std::optional<SoundVolRow> Def;

protected:
    void OnUpdate(float deltaTime) override;

private:
    engine::Task<> LoadAndPlay(std::string name, float vol, float delayTime);
    void StartPlayback();

    bool _disposed = false;
    engine::Ref<engine::AudioSource> _source;
    bool _isLoop = false;
    bool _isMusic = false;
    uint32_t _delayTimerKey = 0;
    engine::CancellationScope m_load;
};

}  // namespace Hotfix
