// Plays what the engine's audio sources ask, through SDL2_mixer: it listens to AudioLog (Play,
// Stop, Pause, UnPause, Finish per source) and gives each playing source a mixer channel at the
// source's volume. The content carries no sound data, so every clip sounds as a short generated
// clip: a one-shot is a soft blip whose pitch follows the clip's name (at most kBlipSeconds, or
// the clip's length when shorter), a looping clip a quiet two-note pad that repeats until stopped.
//
// When no audio device opens (a machine without sound, CI) it logs one warning and stays silent;
// the engine's audio sources work the same either way.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioLog.h"

struct Mix_Chunk;

namespace engine {

class MixerAudio {
public:
    static constexpr float kBlipSeconds = 0.18f;
    static constexpr int kChannels = 32;

    MixerAudio();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool IsOpen() const { return m_open; }
    // Sources with a channel now (tests).
    size_t PlayingSources() const { return m_channelOf.size(); }

    // The generated clip for a name as a WAV file (mono, 16 bit, 22050 Hz).
    static std::vector<uint8_t> MakeClip(const std::string& name, float lengthSeconds, bool loop);

private:
    void Heard(const AudioLog::Entry& e);
    Mix_Chunk* Chunk(const std::string& name, bool loop);
    void Release(const void* source);

    bool m_open = false;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::unordered_map<const void*, int> m_channelOf;
    std::vector<const void*> m_owner;  // per channel
};

}  // namespace engine
