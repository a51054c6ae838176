// Plays a clip on a scene object. Headless: nothing is heard; AudioLog records the requests.
// A clip plays for its length in real (unscaled) seconds, whatever the time scale; a looping one
// plays until stopped. Only a source enabled on an active object plays (Play on another is logged
// and ignored); disabling stops it. With PlayOnAwake (the default) the clip starts whenever the
// source is enabled.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Core/ComponentT.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    // Copies the settings and the clip; the copy starts silent.
    AudioSource(const AudioSource& o);

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The registered clip of that name (AudioClipRegistry); false (logged, clip unchanged) when
    // there is none.
    bool SetClip(const std::string& name);
    const std::string& ClipName() const;
    float ClipLength() const { return m_clip ? m_clip->length : 0.0f; }

    float Volume() const { return m_volume; }  // 1 by default
    void SetVolume(float v);                   // clamped to 0..1
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Starts the clip from the beginning (again, when playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return m_playing && m_paused; }
    // Seconds into the clip.
    float Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double Elapsed() const;
    void Record(AudioLog::Action action) const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;

    bool m_playing = false;
    bool m_paused = false;
    double m_resumedAt = 0;  // real time of the last start or resume
    double m_played = 0;     // real seconds played before the last pause
};

}  // namespace engine
