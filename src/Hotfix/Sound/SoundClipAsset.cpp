/*
 * Turns the bytes of a sound asset into an AudioClip that carries only a name and a length. The
 * registered loader derives the clip name from the asset path and hands the text to Parse; a
 * refused description gives a null asset.
 */
#include "Hotfix/Sound/SoundClipAsset.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "BaseLib/Utils/Logger.h"
#include "engine/Content/AssetLoaders.h"

namespace Hotfix {

std::shared_ptr<const engine::AudioClip> SoundClipAsset::Parse(const std::string& clipName, const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("length") || !j["length"].is_number()) {
        BaseLib::Logger::LogError("SoundClipAsset: \"" + clipName + "\" is not a clip description");
        return nullptr;
    }
    const double length = j["length"].get<double>();
    // The finite test is needed for NaN, which compares false against both bounds and would slip
    // through. The range is checked before narrowing to float.
    if (!std::isfinite(length) || length < 0 || length > kMaxLength) {
        BaseLib::Logger::LogError("SoundClipAsset: \"" + clipName + "\" has a length out of range");
        return nullptr;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = clipName;
    clip->length = static_cast<float>(length);
    return clip;
}

void SoundClipAsset::RegisterLoader() {
    engine::AssetLoaders::Register(engine::AssetKind::Sound, [](engine::AssetData& data) -> std::shared_ptr<engine::Asset> {
        // "sound/ui/window_open" plays as the clip "ui/window_open".
        std::string name = data.path;
        if (name.rfind("sound/", 0) == 0) name = name.substr(6);
        auto clip = Parse(name, std::string(data.bytes.begin(), data.bytes.end()));
        if (!clip) return nullptr;
        return std::make_shared<SoundClipAsset>(data.path, std::move(clip));
    });
}

}  // namespace Hotfix
