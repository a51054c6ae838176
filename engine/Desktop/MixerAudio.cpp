/*
 * Gives audio sources a voice by generating a small WAV for each clip name and playing it on a
 * mixer channel. The constructor opens the device and registers a listener; from then on each log
 * entry reaches Heard, which frees the source's old channel, fetches the cached chunk and starts
 * it. Two maps must agree: m_channelOf leads from a source to its channel and m_owner from a
 * channel back to its source. Chunks stay cached until the destructor frees them.
 */
#include "engine/Desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Audio/AudioClipRegistry.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {
constexpr int kRate = 22050;

// WAV fields are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::vector<uint8_t> MixerAudio::MakeClip(const std::string& name, float lengthSeconds, bool loop) {
    // An FNV-1a hash: a name gets the same note in every run and on every platform, which
    // std::hash does not promise.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // A note of the pentatonic scale over two octaves, picked by the name.
    static constexpr float kScale[] = {261.6f, 293.7f, 329.6f, 392.0f, 440.0f, 523.3f, 587.3f, 659.3f, 784.0f, 880.0f};
    const float f0 = kScale[h % 10];
    // Loops ignore the clip's length. A one-shot of unknown length (0 or less) gets the full
    // kBlipSeconds, and a very short one is raised to 0.03 s.
    const float seconds = loop ? 2.0f : std::clamp(lengthSeconds > 0 ? lengthSeconds : kBlipSeconds, 0.03f, kBlipSeconds);
    const int n = static_cast<int>(seconds * kRate);
    std::vector<uint8_t> wav;
    wav.reserve(44 + static_cast<size_t>(n) * 2);
    for (char c : std::string("RIFF")) wav.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own 8 byte prefix: 44 header bytes - 8 = 36, plus two bytes per
    // sample.
    Put32(wav, 36 + static_cast<uint32_t>(n) * 2);
    for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 1);  // mono
    Put32(wav, kRate);
    Put32(wav, kRate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
    Put32(wav, static_cast<uint32_t>(n) * 2);
    constexpr float kTau = 6.2831853f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s;
        if (loop) {
            // Whole cycles of both notes fit the loop, so it repeats without a click.
            const float a = std::round(f0 / 2 * seconds) / seconds, b = std::round(f0 * 0.75f * seconds) / seconds;
            // For f0 = 261.6 the lower note is 130.8 Hz, which is 261.6 cycles in 2 s; rounded to
            // 262 it becomes 131 Hz.
            s = 0.12f * std::sin(kTau * a * t) + 0.08f * std::sin(kTau * b * t);
        } else {
            // A 5 ms rise avoids a click at the start, and the decay is down to about 4% after
            // 0.18 s, so the end is soft too.
            const float env = std::min(1.0f, t / 0.005f) * std::exp(-t * 18.0f);
            s = 0.5f * env * (std::sin(kTau * f0 * t) + 0.3f * std::sin(kTau * f0 * 2 * t));
        }
        Put16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000)));
    }
    return wav;
}

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(fmt::format("Desktop: no sound device ({}); sounds are not heard", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Without a device this point is not reached: no listener is set, and the destructor has
    // nothing to undo.
    m_open = true;
    Mix_AllocateChannels(kChannels);
    m_owner.assign(kChannels, nullptr);
    // Registered last, because Heard indexes m_owner. The listener holds this, so the object must
    // stay at its address until the destructor clears it.
    AudioLog::SetListener([this](const AudioLog::Entry& e) { Heard(e); });
}

MixerAudio::~MixerAudio() {
    if (!m_open) return;
    // The order matters: no new sounds first, then silence, and only then are the chunks freed
    // that channels might still be playing.
    AudioLog::SetListener({});
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name, bool loop) {
    // One name can have two different sounds, so the loop flag is part of the key.
    const std::string key = (loop ? "loop:" : "once:") + name;
    auto it = m_chunks.find(key);
    if (it != m_chunks.end()) return it->second;
    const auto clip = AudioClipRegistry::Find(name);
    const std::vector<uint8_t> wav = MakeClip(name, clip ? clip->length : 0, loop);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // A failed load is cached as null and not tried again; Heard and the destructor both check for
    // it.
    m_chunks.emplace(key, chunk);
    return chunk;
}

void MixerAudio::Release(const void* source) {
    auto it = m_channelOf.find(source);
    if (it == m_channelOf.end()) return;
    const int ch = it->second;
    // The channel may have been given to another source after this one's clip ended.
    if (m_owner[static_cast<size_t>(ch)] == source) {
        Mix_HaltChannel(ch);
        m_owner[static_cast<size_t>(ch)] = nullptr;
    }
    m_channelOf.erase(it);
}

void MixerAudio::Heard(const AudioLog::Entry& e) {
    switch (e.action) {
        case AudioLog::Action::Play: {
            // Done before the clip is looked at, so a source holds at most one channel, and a Play
            // with an empty clip just silences it.
            Release(e.source);
            Mix_Chunk* chunk = e.clip.empty() ? nullptr : Chunk(e.clip, e.loop);
            if (!chunk) return;
            const int ch = Mix_PlayChannel(-1, chunk, e.loop ? -1 : 0);
            if (ch < 0 || ch >= kChannels) return;  // every channel busy: this one is not heard
            // A clip that ran out frees its mixer channel while our maps still name the old
            // source. Its entry must go, or two sources would claim one channel.
            if (const void* old = m_owner[static_cast<size_t>(ch)]) m_channelOf.erase(old);
            m_owner[static_cast<size_t>(ch)] = e.source;
            m_channelOf[e.source] = ch;
            // A channel keeps the volume of its last user, so it is set on every play; 0.5 becomes
            // 64 of 128.
            Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(e.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
            return;
        }
        case AudioLog::Action::Stop:
        case AudioLog::Action::Finish:
            Release(e.source);
            return;
        case AudioLog::Action::Pause:
        case AudioLog::Action::UnPause: {
            auto it = m_channelOf.find(e.source);
            if (it == m_channelOf.end() || m_owner[static_cast<size_t>(it->second)] != e.source) return;
            if (e.action == AudioLog::Action::Pause) Mix_Pause(it->second);
            else Mix_Resume(it->second);
            return;
        }
    }
}

}  // namespace engine
