// A sound clip loaded from a content package (asset kind "sound", resource path
// "Sound/<name>.ogg"). The headless audio back end plays nothing and needs only a clip's length, so
// a clip's source is a small JSON description made by the content tools:
//
//     {"length": 0.35}            seconds, finite, 0 .. kMaxLength
//
// Anything else (not JSON, no number, a length out of range) is refused with a logged error, and
// the sound player goes on without a clip.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Content/Asset.h"

namespace Hotfix {

class SoundClipAsset final : public engine::Asset {
public:
    static constexpr float kMaxLength = 3600;  // an hour: longer than any music track

    SoundClipAsset(std::string path, std::shared_ptr<const engine::AudioClip> clip)
        : engine::Asset(std::move(path), engine::AssetKind::Sound), m_clip(std::move(clip)) {}

    const std::shared_ptr<const engine::AudioClip>& Clip() const { return m_clip; }

    // Registers the loader of the kind "sound" with engine::AssetLoaders (harmless to repeat).
    static void RegisterLoader();
    // The clip of a description, named `clipName`; nullptr (logged) when it is refused.
    static std::shared_ptr<const engine::AudioClip> Parse(const std::string& clipName, const std::string& text);

private:
    void OnUnload() override { m_clip.reset(); }

    std::shared_ptr<const engine::AudioClip> m_clip;
};

}  // namespace Hotfix
