// Sprite atlases (asset kind "atlas"): the input is the atlas text, read as the atlas loader reads
// it; the sprites of an atlas that is accepted are looked up by name.
#include "FuzzSupport.h"
#include "engine/UI/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto atlas = engine::SpriteAtlas::Parse("atlas/fuzz", fuzzsupport::Text(data, size), error);
    if (!atlas) {
        if (error.empty()) fuzzsupport::Broken("an atlas was refused without a reason");
        return 0;
    }
    for (const auto& sprite : atlas->Sprites())
        if (!sprite || !atlas->GetSprite(sprite->Name())) fuzzsupport::Broken("a listed sprite cannot be found");
    return 0;
}
