// Holds the mesh an object's MeshRenderer draws. SharedMesh is the asset as given (possibly used by
// many objects); Mesh() hands out this filter's own copy, made on first access and named
// "<name> Instance", so changes through it never reach the shared asset. A copy of the filter
// (Instantiate) uses the same mesh as a shared one.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Rendering/Mesh.h"

namespace engine {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    using MeshPtr = std::shared_ptr<engine::Mesh>;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& o) : ComponentT<MeshFilter>(o), m_mesh(o.m_mesh) {}

    const MeshPtr& SharedMesh() const { return m_mesh; }
    // Keeps the filter's own copy as its own; anything else counts as shared.
    void SetSharedMesh(MeshPtr mesh);
    // The filter's own copy (an empty "Mesh" when it has none yet).
    MeshPtr Mesh();
    void SetMesh(MeshPtr mesh) { SetSharedMesh(std::move(mesh)); }
    bool OwnsMesh() const { return m_owned; }

private:
    MeshPtr m_mesh;
    bool m_owned = false;
};

}  // namespace engine
