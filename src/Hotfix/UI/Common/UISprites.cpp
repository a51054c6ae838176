#include "Hotfix/UI/Common/UISprites.h"

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"

namespace Hotfix {

engine::Task<bool> UISprites::LoadInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite,
                                       bool nativeSize, std::weak_ptr<void> alive) {
    std::shared_ptr<const engine::Sprite> loaded =
        co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite(std::move(atlas), std::move(sprite));
    // The view may have been hidden, disposed or given back to its pool meanwhile.
    if (alive.expired() || !image) co_return false;
    image->SetSprite(loaded);
    if (loaded && nativeSize) image->SetNativeSize();
    co_return loaded != nullptr;
}

}  // namespace Hotfix
