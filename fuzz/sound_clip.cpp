// Sound clips (asset kind "sound"): the input is the clip's description, read as the sound loader
// reads it. An accepted clip has a length the player can use.
#include <cmath>

#include "FuzzSupport.h"
#include "Hotfix/Sound/SoundClipAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    auto clip = Hotfix::SoundClipAsset::Parse("fuzz", std::string(fuzzsupport::Text(data, size)));
    if (clip && !(std::isfinite(clip->length) && clip->length >= 0 &&
                  clip->length <= Hotfix::SoundClipAsset::kMaxLength))
        fuzzsupport::Broken("a clip was accepted with a length out of range");
    return 0;
}
