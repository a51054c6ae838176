// Draws a mesh deformed by bones (headless: nothing is drawn). Its mesh is the shared asset.
#pragma once

#include <memory>

#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public ComponentT<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
