// The clips the audio sources can play, by name. Clips are registered (by tests, tools or the
// content loader) or come from a pluggable source asked for names not registered yet; what the
// source returns is kept. Registrations survive Application::Reset; Clear forgets them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Audio/AudioClip.h"

namespace engine {

class AudioClipRegistry {
public:
    // The length of the named clip, none when the source does not have it.
    using Source = std::function<std::optional<float>(const std::string& name)>;

    // Adds or replaces a clip; false (logged) for an empty name or a negative or non-finite length.
    static bool Register(const std::string& name, float lengthSeconds);
    // The clip, or nullptr when it is neither registered nor known to the source.
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static void SetSource(Source source);
    static void Clear();  // forgets the clips and the source
};

}  // namespace engine
