/*
 * Keeps one flag saying whether the held mesh is this filter's own, which decides whether Mesh()
 * copies it.
 */
#include "engine/Rendering/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
    // Compared before the move below, while m_mesh still holds the old mesh.
    m_owned = m_owned && mesh == m_mesh;
    m_mesh = std::move(mesh);
}

MeshFilter::MeshPtr MeshFilter::Mesh() {
    if (!m_mesh) {
        m_mesh = std::make_shared<engine::Mesh>();
        m_owned = true;
    } else if (!m_owned) {
        auto copy = std::make_shared<engine::Mesh>(*m_mesh);
        copy->SetName(m_mesh->Name() + " Instance");
        m_mesh = std::move(copy);
        m_owned = true;
    }
    return m_mesh;
}

}  // namespace engine
