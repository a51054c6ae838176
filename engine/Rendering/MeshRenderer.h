// Draws the mesh of the object's MeshFilter (headless: nothing is drawn).
#pragma once

#include "engine/Rendering/Renderer.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
