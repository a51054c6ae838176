// Scrolls the main texture of one material of its object's renderer: every frame the "_MainTex"
// offset of the renderer's own instance of material `materialId` becomes (t * scrollSpeedX,
// t * scrollSpeedY), t being the scaled time since the application started. Without a renderer, or
// with a material index the renderer does not have, nothing scrolls (the index is reported once).
#pragma once

#include <cstdint>

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/Rendering/Renderer.h"

namespace BaseLib {

class UVscroll : public engine::ComponentT<UVscroll> {
public:
    int32_t materialId = 0;
    float scrollSpeedX = 0.5f;  // texture widths per second
    float scrollSpeedY = 0.5f;
    engine::Ref<engine::Renderer> rend;  // the object's renderer, taken at the first frame

protected:
    void Start() override;
    void Update() override;

private:
    bool m_reported = false;
};

}  // namespace BaseLib
