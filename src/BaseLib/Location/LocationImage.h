// A localised image: on the object of an image element, it shows the sprite `imageName` followed by
// the current language's image suffix ("title" -> "title_en"), at the sprite's native size, and
// does so again whenever the language changes. An empty `imageName` leaves the image alone; a
// sprite that cannot be found leaves the image without one.
//
// Life cycle: when its object is created (Awake) it takes the object's image, starts showing its
// sprite and registers with LocationManager; when the object is destroyed it drops the image,
// unregisters, and a sprite still loading is not applied. Layouts set `imageName`
// (RegisterLocationComponents). Copies copy `imageName` only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Routines/CancellationScope.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Image.h"

namespace BaseLib {

class LocationImage : public engine::ComponentT<LocationImage> {
public:
    LocationImage() = default;
    LocationImage(const LocationImage& other);

    std::string imageName;

    engine::Image* GetImage() const { return _image.Get(); }
    // Started and not awaited: loads the localised sprite and puts it (also none) on the image at
    // its native size. When switches overlap, the latest one decides.
    void SwitchLanguage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> SwitchLanguageRoutine(uint64_t request);

    engine::Ref<engine::Image> _image;
    uint64_t m_request = 0;
    engine::CancellationScope m_scope;  // the sprite loads; they end with the component
};

}  // namespace BaseLib
