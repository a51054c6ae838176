// Sprite pictures of an atlas (PNG bytes that the atlas asset embeds): the first two bytes give
// the sprite's slot size, the rest is the picture, checked and decoded as the desktop renderer does
// when it paints a sprite's slot (no window needed).
#include <SDL.h>

#include "FuzzSupport.h"
#include "engine/Desktop/SdlFrameRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::Input in(data, size);
    const int width = 1 + in.Byte() % 64, height = 1 + in.Byte() % 64;
    const std::vector<uint8_t> png(in.Rest().begin(), in.Rest().end());
    if (SDL_Surface* slot = engine::SdlFrameRenderer::DecodePicture(png, width, height)) {
        if (slot->w != width || slot->h != height) fuzzsupport::Broken("a picture was not scaled to its slot");
        SDL_FreeSurface(slot);
    }
    return 0;
}
