/*
 * Keeps clips by name in one process-wide map, with an optional source as fallback. Find looks in
 * the map first and stores what the source supplies, so a registered clip hides the source's clip
 * of the same name.
 */
#include "engine/Audio/AudioClipRegistry.h"

#include <cmath>
#include <unordered_map>

#include "engine/Platform/Log.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    AudioClipRegistry::Source source;
};
Registry& R() {
    static Registry r;
    return r;
}
// Infinity and NaN are refused because playback compares elapsed time with the length.
bool ValidLength(float s) { return std::isfinite(s) && s >= 0; }
}  // namespace

bool AudioClipRegistry::Register(const std::string& name, float lengthSeconds) {
    if (name.empty() || !ValidLength(lengthSeconds)) {
        Log::Error("AudioClipRegistry.Register: refused clip '" + name + "' of length " + std::to_string(lengthSeconds));
        return false;
    }
    // Replacing puts a new object in the map; holders of the old clip keep it unchanged through
    // their shared pointer.
    R().clips[name] = std::make_shared<const AudioClip>(AudioClip{name, lengthSeconds});
    return true;
}

std::shared_ptr<const AudioClip> AudioClipRegistry::Find(const std::string& name) {
    Registry& r = R();
    if (auto it = r.clips.find(name); it != r.clips.end()) return it->second;
    if (!r.source || name.empty()) return nullptr;
    std::optional<float> len = r.source(name);
    // A miss is not remembered, so the next Find for this name asks the source again.
    if (!len) return nullptr;
    if (!ValidLength(*len)) {
        Log::Error("AudioClipRegistry: the source gave clip '" + name + "' a bad length");
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(AudioClip{name, *len});
    r.clips[name] = clip;
    return clip;
}

void AudioClipRegistry::SetSource(Source source) { R().source = std::move(source); }

void AudioClipRegistry::Clear() {
    R().clips.clear();
    R().source = nullptr;
}

}  // namespace engine
