// Loads a sprite of an atlas onto a bound image, for views that draw pictures after an await: the
// picture lands only while the showing that asked for it lasts (its life token) and the image is
// still there; otherwise the load touches nothing. A sprite the atlas lacks clears the picture.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Image.h"

namespace Hotfix {

// True when the picture was set (the showing still lasts).
engine::Task<bool> SpriteInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite, bool nativeSize,
                              std::weak_ptr<void> alive);

}  // namespace Hotfix
