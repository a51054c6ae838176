// Loads a sprite of an atlas into an image for a view: the picture lands only while the view's
// showing that asked for it still lives and the image is still there, so a load that completes
// after a hide, a dispose or a pooled layout's return touches nothing. A sprite the atlas lacks
// leaves the image without a picture; with `nativeSize` a loaded picture also sizes the image.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Image.h"

namespace Hotfix {

engine::Task<> SpriteInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite, bool nativeSize,
                          std::weak_ptr<void> alive);

}  // namespace Hotfix
