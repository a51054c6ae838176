/*
 * Loads the sprite for the current language and puts it on the image element beside it. Awake and
 * each language change go through SwitchLanguage, which numbers its request so that a slow older
 * load cannot overwrite a newer one.
 */
#include "BaseLib/Location/LocationImage.h"

#include "BaseLib/Location/LocationManager.h"

namespace BaseLib {

LocationImage::LocationImage(const LocationImage& other)
    : ComponentT<LocationImage>(other), imageName(other.imageName) {}

void LocationImage::Awake() {
    // Must come before the switch, whose routine needs the image to show the sprite.
    _image = GetComponent<engine::Image>();
    SwitchLanguage();
    LocationManager::Instance().RegisterLocationImage(this);
}

void LocationImage::OnDestroy() {
    _image.Reset();
    m_scope.Cancel();
    LocationManager::Instance().UnRegisterLocationImage(this);
}

void LocationImage::SwitchLanguage() {
    if (imageName.empty()) return;
    m_scope.Run(SwitchLanguageRoutine(++m_request));
}

engine::Task<> LocationImage::SwitchLanguageRoutine(uint64_t request) {
    engine::Ref<LocationImage> self(this);
    std::shared_ptr<const engine::Sprite> sprite = co_await LocationManager::Instance().LoadLocationSprite(imageName);
    // The reference is tested before m_request is read, as the component may have gone during the
    // wait. If request 1 arrives after request 2 was started, m_request is 2 and the older sprite
    // is dropped.
    if (!self || request != m_request) co_return;  // gone, or a later switch decides
    engine::Image* image = _image.Get();
    if (!image) co_return;
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

}  // namespace BaseLib
