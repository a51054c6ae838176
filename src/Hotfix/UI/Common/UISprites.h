// Loading a picture of an atlas onto an image of a view: the load is awaited, and the picture is set
// only while the showing that asked for it lasts (`alive`) and the image still exists.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Image.h"

namespace Hotfix {

class UISprites {
public:
    UISprites() = delete;
    // True when the picture was set (a missing picture sets none and is logged by the atlas manager).
    static engine::Task<bool> LoadInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite,
                                       bool nativeSize, std::weak_ptr<void> alive);
};

}  // namespace Hotfix
