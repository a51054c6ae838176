/*
 * Works out playback from the clock instead of counting frames: m_resumedAt marks the start of the
 * current stretch, m_played holds the seconds of earlier ones, and Elapsed adds them up. Play,
 * Stop, Pause, UnPause and Update change this state and report it to AudioLog through Record.
 * Update has to run for a clip's end to be recorded, while IsPlaying and Time answer from the
 * clock at the moment of the call.
 */
#include "engine/Audio/AudioSource.h"

#include <cmath>

#include "engine/Audio/AudioClipRegistry.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Core/Time.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o),
      m_clip(o.m_clip),
      m_volume(o.m_volume),
      m_loop(o.m_loop),
      m_mute(o.m_mute),
      m_playOnAwake(o.m_playOnAwake) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping comes before the swap so that the Stop entry carries the old clip's name. Setting
    // the same clip again lets it play on.
    if (clip != m_clip && m_playing) Stop();
    m_clip = std::move(clip);
}

bool AudioSource::SetClip(const std::string& name) {
    auto clip = AudioClipRegistry::Find(name);
    if (!clip) {
        Log::Error("AudioSource.SetClip: no clip '" + name + "'");
        return false;
    }
    SetClip(std::move(clip));
    return true;
}

const std::string& AudioSource::ClipName() const {
    static const std::string none;
    return m_clip ? m_clip->name : none;
}

// NaN fails both comparisons and would otherwise pass through the clamp.
void AudioSource::SetVolume(float v) { m_volume = std::isnan(v) ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v)); }

void AudioSource::Record(AudioLog::Action action) const {
    AudioLog::Add({action, ClipName(), gameObject() ? gameObject()->Name() : std::string(),
                   m_volume, m_loop, Time::FrameCount(), Time::UnscaledTime(), this});
}

// Started at 10, paused at 12 and resumed at 15, the source has 2 seconds in m_played; at 16 the
// result is 2 + 1 = 3.
double AudioSource::Elapsed() const {
    if (!m_playing) return 0;
    return m_played + (m_paused ? 0.0 : Time::UnscaledTime() - m_resumedAt);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource.Play: '" + (gameObject() ? gameObject()->Name() : std::string()) + "' has no clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource.Play: cannot play a disabled audio source ('" + gameObject()->Name() + "')");
        return;
    }
    m_playing = true;
    m_paused = false;
    m_played = 0;
    m_resumedAt = Time::UnscaledTime();
    Record(AudioLog::Action::Play);
}

void AudioSource::Stop() {
    if (!m_playing) return;
    m_playing = false;
    m_paused = false;
    m_played = 0;
    Record(AudioLog::Action::Stop);
}

void AudioSource::Pause() {
    if (!m_playing || m_paused) return;
    // Must come before m_paused is set, since Elapsed leaves out the current stretch once paused.
    m_played = Elapsed();
    m_paused = true;
    Record(AudioLog::Action::Pause);
}

void AudioSource::UnPause() {
    if (!m_playing || !m_paused) return;
    m_paused = false;
    m_resumedAt = Time::UnscaledTime();
    Record(AudioLog::Action::UnPause);
}

bool AudioSource::IsPlaying() const {
    if (!m_playing || m_paused || !m_clip) return false;
    return m_loop || Elapsed() < m_clip->length;
}

float AudioSource::Time() const {
    if (!m_playing || !m_clip) return 0;
    double e = Elapsed();
    double len = m_clip->length;
    // A zero length would make fmod return NaN for a looping clip.
    if (len <= 0) return 0;
    return static_cast<float>(m_loop ? std::fmod(e, len) : std::min(e, len));
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // The loop flag is read afresh each frame: turning it off 7 seconds into a looping 3 second
    // clip finishes it at the next update.
    if (m_playing && !m_paused && !m_loop && m_clip && Elapsed() >= m_clip->length) {
        m_playing = false;
        m_played = 0;
        Record(AudioLog::Action::Finish);
    }
}

}  // namespace engine
