#include "Hotfix/UI/Common/SpriteInto.h"

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"

namespace Hotfix {

engine::Task<bool> SpriteInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite, bool nativeSize,
                              std::weak_ptr<void> alive) {
    std::shared_ptr<const engine::Sprite> loaded = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite(atlas, sprite);
    if (alive.expired()) co_return false;
    if (!image) co_return true;
    image->SetSprite(loaded);
    if (loaded && nativeSize) image->SetNativeSize();
    co_return true;
}

}  // namespace Hotfix
