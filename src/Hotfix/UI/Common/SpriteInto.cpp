/*
 * Awaits an atlas sprite, then rechecks its target before touching it.
 */
#include "Hotfix/UI/Common/SpriteInto.h"

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"

namespace Hotfix {

// Parameters are taken by value so the coroutine frame owns them across the await.
engine::Task<> SpriteInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite, bool nativeSize,
                          std::weak_ptr<void> alive) {
    std::shared_ptr<const engine::Sprite> loaded = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite(atlas, sprite);
    if (alive.expired() || !image) co_return;
    image->SetSprite(loaded);
    if (loaded && nativeSize) image->SetNativeSize();
}

}  // namespace Hotfix
